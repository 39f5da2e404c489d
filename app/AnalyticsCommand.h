/*
 * Runs the analytics sub-command and returns its exit status.
 */
#pragma once

int RunAnalyticsCommand(int argc, char** argv);
