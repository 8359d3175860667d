/*
 * Flushes standard output before blocking on input, so the fatal message shows while the process
 * waits.
 */
#include "framework/FatalExit.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

void exitAfterKeypress(int exitCode) {
    std::cout.flush();
    std::getchar();
    std::exit(exitCode);
}
