#pragma once
// pondbrawl shot: renders a seeded match at a moment to a PNG, without a display.
int RunShotCommand(int argc, char** argv);
