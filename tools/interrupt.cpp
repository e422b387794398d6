// SPDX-License-Identifier: MIT
#include "interrupt.h"

#include <signal.h>

#include <csignal>

namespace {

lab_stop request;

// Only lock-free atomics and calls that are safe in a signal handler.
extern "C" void on_signal(int number) {
    if (request.accepting.load() && !request.requested.load()) {
        request.signal.store(number);
        request.requested.store(true);
        return;
    }
    // Nothing to end early, or the second signal: end as if no handler had been there.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(number, &fallback, nullptr);
    std::raise(number);
}

}  // namespace

lab_stop& stop_on_interrupt() {
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction previous {};
        // A signal the parent ignored (a script's background job, nohup) stays ignored.
        if (::sigaction(number, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = on_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(number, &action, nullptr);
    }
    return request;
}
