#pragma once

// Ends the process after a fatal start-up problem. The message has already been printed; the player
// gets a chance to read it in a console that closes with the process, so one character is read from
// standard input first. End of input (no console, CI) counts as that character.
[[noreturn]] void exitAfterKeypress(int exitCode);
