// SPDX-License-Identifier: MIT
// The demo: one message through every stage of the chain and back, one run per start.
#include <cstdio>

#include "jt65/driver/demo_run.h"

int main() {
    return run_demo(stdin, stdout);
}
