/*
 * Declares the entry point that plays a script file and returns the exit status.
 */
#pragma once

int RunScriptCommand(int argc, char** argv);
