// SPDX-License-Identifier: MIT
#include "interrupt.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;

void on_interrupt(int) {
    interrupted = 1;
}

}  // namespace

interrupt_guard::interrupt_guard() {
    interrupted = 0;
    previous_ = std::signal(SIGINT, on_interrupt);
}

interrupt_guard::~interrupt_guard() {
    std::signal(SIGINT, previous_ == SIG_ERR ? SIG_DFL : previous_);
}

const volatile std::sig_atomic_t* interrupt_guard::flag() const {
    return &interrupted;
}
