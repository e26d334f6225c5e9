// Not a Google Benchmark program: the fleet of bench/footprint.sh's fleet
// row. Serves the node_exporter series of COUNT machines on one page (see
// ManyMachines.h), prints its address, and serves until it is ended.
//
//   many_machines COUNT

#include "ManyMachines.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 0;
    if (count <= 0) {
        std::fprintf(stderr, "usage: many_machines COUNT\n");
        return 2;
    }
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr); // the server's threads inherit it
    TManyMachines machines(count);
    std::printf("%s\n", machines.Address().c_str());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&ending, &signal);
    return 0;
}
