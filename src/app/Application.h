#pragma once

// The game's entry function: start-up, the frame loop, shutdown. Owns every object of the run.
// Returns the process exit code: 0 after the loop ended normally (window closed, or the one frame of
// a headless run), 1 after a start-up failure (reported on the console after a one-character wait).
int runApplication(int argc, char** argv);
