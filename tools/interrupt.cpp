// SPDX-License-Identifier: MIT
#include "interrupt.h"

#include <signal.h>

#include <csignal>

namespace {

lab_stop request;
bool ignored_before = false;  // set before the handler exists, only read by it

// Only lock-free atomics and calls that are safe in a signal handler.
extern "C" void on_interrupt(int) {
    if (request.accepting.load() && !request.requested.load()) {
        request.requested.store(true);
        return;
    }
    if (!request.accepting.load() && ignored_before) return;
    // Nothing to end early, or the second Ctrl+C: end as if no handler had been there.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(SIGINT, &fallback, nullptr);
    std::raise(SIGINT);
}

}  // namespace

lab_stop& stop_on_interrupt() {
    struct sigaction previous {};
    ignored_before = ::sigaction(SIGINT, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN;
    struct sigaction action {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    return request;
}
