#pragma once
// `pondbrawl profile`: where the profile lives, what it holds, and changes to it through
// the setters the game uses. argv[0] is "profile".
//   profile path
//   profile show [--file F]
//   profile set NAME VALUE      (record members by name, counters by ItemID name)
//   profile reset
// `--data-dir D` anywhere selects the persistent data folder.
int RunProfileCommand(int argc, char** argv);
