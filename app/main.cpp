/*
 * Runs the command named by the first argument and returns its result as the exit code. Help,
 * version and dispatch use the table from Commands(), so a command added there is both listed and
 * runnable. Exit code 2 means a missing or unknown command.
 */
#include <cstdio>
#include <cstring>
#include <string_view>

#include "app/Commands.h"
#include "engine/core/Log.h"
#include "game/match/RunState.h"

namespace {

void PrintHelp() {
    std::printf(
        "Pond Brawl %s: a portrait arena game of frogs, bugs and weapons.\n\n"
        "usage: pondbrawl [--help] [--version] <command> [options]\n\ncommands:\n",
        PB_VERSION);
    std::size_t count = 0;
    const Command* cmds = Commands(count);
    // The names are string views, which need not end in a null, so each is printed with an
    // explicit length.
    for (std::size_t i = 0; i < count; ++i)
        std::printf("  %-8.*s %-40.*s %.*s\n", static_cast<int>(cmds[i].name.size()),
                    cmds[i].name.data(), static_cast<int>(cmds[i].usage.size()),
                    cmds[i].usage.data(), static_cast<int>(cmds[i].summary.size()),
                    cmds[i].summary.data());
    std::printf("\nRun 'pondbrawl <command> --help' for a command's options.\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h") {
        PrintHelp();
        // Asking for help succeeds; giving no command is a usage error.
        return argc < 2 ? 2 : 0;
    }
    if (std::string_view(argv[1]) == "--version") {
        std::printf("pondbrawl %s\n", PB_VERSION);
        return 0;
    }
    std::size_t count = 0;
    const Command* cmds = Commands(count);
    for (std::size_t i = 0; i < count; ++i)
        if (cmds[i].name == argv[1]) {
            // Shifted by one, so the command finds its own name in argv[0].
            const int rc = cmds[i].run(argc - 1, argv + 1);
            // Release the run's objects while every facility still exists, rather than in the
            // unspecified order of static destruction.
            game::RunState::ResetAll();
            return rc;
        }
    std::fprintf(stderr, "pondbrawl: unknown command '%s' (see pondbrawl --help)\n", argv[1]);
    return 2;
}
