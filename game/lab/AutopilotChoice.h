#pragma once
// Who drives the player's frog in a headless match, as the commands and the lab's grid
// write it: "bot:L" (a bot brain of level L, 0..30) or "careful" (the careful autopilot).
#include <optional>
#include <string>
#include <string_view>

#include "game/match/MatchRun.h"

namespace game {

struct AutopilotChoice {
    static constexpr int kMaxLevel = 30;

    AutopilotKind kind = AutopilotKind::BotBrain;
    int level = 15;  // the brain's level; unused by the careful autopilot

    // Nothing for a text that names no autopilot (`why` says what is allowed).
    static std::optional<AutopilotChoice> Parse(std::string_view text, std::string* why = nullptr);
    // "bot:15" or "careful": Parse reads it back.
    std::string Name() const;
    void ApplyTo(MatchRunOptions& options) const;

    bool operator==(const AutopilotChoice& o) const {
        return kind == o.kind && (kind == AutopilotKind::Careful || level == o.level);
    }
};

}  // namespace game
