/*
 * Adds the ad and remote-settings options to a command's parser, writing into its ServiceOptions,
 * so the commands share one wording and one set of checks.
 */
#pragma once
// The services' options of the commands that run the game (sim, play, script).
#include <string>

#include "app/CommandLine.h"
#include "engine/platform/AdService.h"
#include "game/services/Services.h"

namespace cli {

inline void AddServiceOptions(CLI::App& app, game::ServiceOptions& o) {
    app.add_option("--ads", o.ads,
                   "ad service: fill=R,delay=S,failures=N,early-close,display-failure,card=S,"
                   "seed=N (over the data folder's ads.json)")
        ->check(CLI::Validator(
            [](std::string& spec) -> std::string {
                // The text is tried on a throwaway settings object just for its error; an empty
                // result means valid to CLI11.
                std::string error;
                engine::AdServiceSettings check;
                return check.ApplySpec(spec, &error) ? std::string() : error;
            },
            "SPEC"));
    app.add_option("--remote-settings", o.remoteSettings,
                   "remote settings from an http(s) address or a JSON file")
        ->check(NonEmpty());
}

}  // namespace cli
