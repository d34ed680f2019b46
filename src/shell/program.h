// The program's entry, start-up, exit questions and the one reset of all its state.
#pragma once
#include "shell/options.h"

namespace kesto {

class Platform;

// Runs the program on the platform with the given options; returns the exit code.
int runProgram(Platform& platform, const Options& options);

void resetProgramState();  // every part of the program back to its start-up value
bool checkDisplay();
void startUp();
void exitPrompts();

}  // namespace kesto
