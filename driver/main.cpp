// SPDX-License-Identifier: MIT
// The demo: one message through every stage of the chain and back, one run per start.
#include <cstdio>

#include "jt65/driver/demo_run.h"

int main() {
    const int status = run_demo(stdin, stdout);
    // A run whose dialogue was lost (a full disk) must not look like a success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("jt65demo: cannot write to standard output\n", stderr);
        return 1;
    }
    return status;
}
