// SPDX-License-Identifier: MIT
// Ctrl+C in the jt65lab program. The first one while a simulation runs asks it to end early and
// print what it counted; the second ends the program at once. Elsewhere Ctrl+C does what it
// would do without the handler: it ends the program, or nothing where SIGINT was ignored (the
// background job of a script).
#pragma once

#include "jt65/tools/jt65lab.h"

// Installs the program's SIGINT handler and returns the request it sets. Called once, by main.
lab_stop& stop_on_interrupt();
