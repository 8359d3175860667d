#pragma once

#include "framework/CommandLine.h"

#include <iosfwd>
#include <string>

// What the game says about itself without starting: `vexa --version` and `vexa --help`.

// "VEXA <version>", the version the build was made from.
std::string versionText();

// The version line, the options, where the settings files are looked for and the controls.
std::string helpText();

// Prints the help (for --help) or the version line (for --version) on `out` and returns true: the
// program then ends with exit code 0 without opening a window. False, printing nothing, otherwise.
bool printProgramInfo(const CMDLineArgs& args, std::ostream& out);
