// SPDX-License-Identifier: MIT
// Ctrl+C during a simulation: the handler only raises a flag; the engine finishes its blocks
// and the finished points are printed.
#pragma once

#include <csignal>

// Installs the SIGINT handler for as long as the object lives, then restores the previous one.
class interrupt_guard {
  public:
    interrupt_guard();
    ~interrupt_guard();
    interrupt_guard(const interrupt_guard&) = delete;
    interrupt_guard& operator=(const interrupt_guard&) = delete;

    const volatile std::sig_atomic_t* flag() const;

  private:
    void (*previous_)(int);
};

// The exit status of a program ended by SIGINT: 128 + 2.
inline constexpr int INTERRUPTED_STATUS = 130;
