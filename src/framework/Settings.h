#pragma once

#include <INIReader.h>

#include <string>

// Settings files: INI text read with the distribution's inih `INIReader`, located by the upward asset
// search so that the working directory plays no part.
//
// A file that exists nowhere (or cannot be opened) prints
//   ERROR: Failed to load '<relativePath>'. Using default values instead.
// and yields a reader whose ParseError() is -1 and whose every look-up returns its default. A file
// found at two or more levels ends the process with the asset search's ambiguity report.
//
// The packaged inih is built with the options the settings files rely on (200-byte lines, BOM,
// continuation lines, inline ';' comments after white space, repeated keys joined by line feeds,
// strtol base 0, 49-character section names); the unit tests pin each of them down.
INIReader loadSettings(const std::string& relativePath);
