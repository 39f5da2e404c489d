/*
 * Holds the table that pairs each sub-command's name and help text with the function that runs it,
 * so adding a command means adding its include and one row here.
 */
#include "app/Commands.h"

#include "app/AnalyticsCommand.h"
#include "app/ContentCommand.h"
#include "app/LabCommand.h"
#include "app/ProfileCommand.h"
#include "app/ScriptCommand.h"
#include "app/SimCommand.h"
#ifdef PB_HAS_FRONTEND
#include "app/PlayCommand.h"
#include "app/ShotCommand.h"
#endif

const Command* Commands(std::size_t& count) {
    // Static storage keeps the returned pointer valid after the call.
    static const Command commands[] = {
        {"sim", "[--seed N] [--matches M] [--json] ...",
         "play matches headless and print the results", RunSimCommand},
        {"lab", "--out DIR [--matches N] [--jobs J] [--grid FILE]",
         "play many seeded matches in parallel and report the balance", RunLabCommand},
        {"content", "check", "load every content file and report what is wrong", RunContentCommand},
        {"profile", "path | show [--file F] | set NAME VALUE | reset", "the player's profile",
         RunProfileCommand},
        {"script", "FILE [--window] [--data-dir D] [--size WxH] [--theme T]",
         "run the game from its splash and follow a script's steps", RunScriptCommand},
        {"analytics", "[--data-dir D] [--since T] [--json]",
         "summarise the stored analytics events", RunAnalyticsCommand},
#ifdef PB_HAS_FRONTEND
        {"play", "[--fullscreen] [--size WxH] [--seed N] | --bench", "play in a window",
         RunPlayCommand},
        {"shot", "--seed N --at SECONDS --out F.png [--size WxH]",
         "render a match's moment to a PNG", RunShotCommand},
#endif
    };
    // Taken from the array itself, so it follows the build: eight entries with PB_HAS_FRONTEND,
    // six without. A caller needs it, since the table has no end marker.
    count = sizeof(commands) / sizeof(commands[0]);
    return commands;
}
