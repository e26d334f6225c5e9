/*
 * Installs SIG_IGN for SIGPIPE through sigaction, with an empty mask.
 */
#include "ProcessSignals.h"

#include <csignal>

void IgnoreBrokenPipes()
{
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGPIPE, &action, nullptr);
}
