#include "app/Application.h"
#include "app/ProgramInfo.h"
#include "framework/CommandLine.h"

#include <iostream>

int main(int argc, char** argv) {
    CMDLineArgs args;
    parseCommandLine(args, argc, argv);
    if (printProgramInfo(args, std::cout))
        return 0;
    return runApplication(argc, argv);
}
