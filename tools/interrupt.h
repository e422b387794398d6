// SPDX-License-Identifier: MIT
// Ctrl+C, SIGTERM and SIGHUP in the jt65lab program. The first one while a simulation runs asks
// it to end early and print and write what it counted (status 128 + the signal); the second ends
// the program at once. Elsewhere they do what they would do without the handler: end the
// program. A signal that was ignored when the program started stays ignored.
#pragma once

#include "jt65/tools/jt65lab.h"

// Installs the program's signal handlers and returns the request it sets. Called once, by main.
lab_stop& stop_on_interrupt();
