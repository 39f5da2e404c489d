#pragma once
// pondbrawl sim: plays matches headless, the way the menu's Play starts one.
int RunSimCommand(int argc, char** argv);
