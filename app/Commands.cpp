#include "app/Commands.h"

#include "app/ProfileCommand.h"
#include "app/SimCommand.h"

const Command* Commands(std::size_t& count) {
    static const Command commands[] = {
        {"sim", "[--seed N] [--matches M] [--json] ...",
         "play matches headless and print the results", RunSimCommand},
    };
    count = sizeof(commands) / sizeof(commands[0]);
    return commands;
}
