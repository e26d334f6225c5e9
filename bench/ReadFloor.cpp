// The least that reading the hardware once a second can cost: a program
// that wakes once a second and reads the kernel files named on its command
// line, each kept open and read from its start with one pread (the gadget's
// refresh thread keeps them open too, and reads each on to its end), and
// does nothing else with them. It sets the second floor under
// bench/footprint.sh's figures, beside the bare Qt window's: the gadget must
// do both.
//
//   read_floor FILE...   the files read each second
//   read_floor           no file: only the wake-up once a second

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<int> files;
    for (int i = 1; i < argc; ++i) {
        const int fd = open(argv[i], O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            std::fprintf(stderr, "read_floor: %s: %s\n", argv[i], std::strerror(errno));
            return 1;
        }
        files.push_back(fd);
    }
    std::vector<char> buffer(64 * 1024);
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (;;) {
        // A file that cannot be read now (a link that is down) is read again
        // next second, as the gadget does.
        for (int fd : files)
            [[maybe_unused]] const ssize_t n = pread(fd, buffer.data(), buffer.size(), 0);
        ++next.tv_sec;
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR) {
        }
    }
}
