#include "app/Commands.h"

#include "app/ContentCommand.h"
#include "app/ProfileCommand.h"
#include "app/SimCommand.h"

const Command* Commands(std::size_t& count) {
    static const Command commands[] = {
        {"sim", "[--seed N] [--matches M] [--json] ...", "play matches headless and print the results",
         RunSimCommand},
        {"content", "check", "load every content file and report what is wrong", RunContentCommand},
        {"profile", "path | show [--file F] | set NAME VALUE | reset", "the player's profile", RunProfileCommand},
    };
    count = sizeof(commands) / sizeof(commands[0]);
    return commands;
}
