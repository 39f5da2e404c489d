#pragma once
// pondbrawl content check: loads every content file and template, bakes every map's
// navigation mesh and prints a JSON summary; exits 1 when the content is broken.
int RunContentCommand(int argc, char** argv);
