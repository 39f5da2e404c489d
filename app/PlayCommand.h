#pragma once
// pondbrawl play: the match in a window (or, with --bench, its frame times offscreen).
int RunPlayCommand(int argc, char** argv);
