/*
 * Parses the command line, then either prints program info, plays a replay headless onto standard
 * output, or starts the application.
 */
#include "app/Application.h"
#include "app/HeadlessReplay.h"
#include "app/ProgramInfo.h"
#include "framework/CommandLine.h"

#include <iostream>

int main(int argc, char** argv) {
    CMDLineArgs args;
    parseCommandLine(args, argc, argv);
    if (printProgramInfo(args, std::cout))
        return 0;
    if (args.run_headless && !args.replay.empty())
        return HeadlessReplay::run(args.replay, std::cout);
    return runApplication(argc, argv);
}
