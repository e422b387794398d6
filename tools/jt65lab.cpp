// SPDX-License-Identifier: MIT
// jt65lab: the coding chain of the demo as a command-line tool for any message and any damage.
#include <iostream>

#include "interrupt.h"
#include "jt65/tools/jt65lab.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    lab_stop& stop = stop_on_interrupt();
    return run_jt65lab(argc, argv, std::cin, std::cout, std::cerr, &stop);
}
