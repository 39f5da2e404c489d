/*
 * Turns the text form of an autopilot into a kind and level, back again, and into match options.
 */
#include "game/lab/AutopilotChoice.h"

#include <charconv>

namespace game {

std::optional<AutopilotChoice> AutopilotChoice::Parse(std::string_view text, std::string* why) {
    const auto fail = [&]() -> std::optional<AutopilotChoice> {
        if (why != nullptr)
            *why = "\"" + std::string(text) + "\" is not an autopilot: use bot:L (L in 0.." +
                   std::to_string(kMaxLevel) + ") or careful";
        return std::nullopt;
    };
    if (text == "careful") return AutopilotChoice{AutopilotKind::Careful, 0};
    constexpr std::string_view kBot = "bot:";
    if (text.substr(0, kBot.size()) != kBot) return fail();
    const std::string_view digits = text.substr(kBot.size());
    int level = -1;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // from_chars stops at the first non-digit and accepts a minus sign, so "bot:7x" is caught by
    // the end check and "bot:-1" by the sign check; "bot:31" is over the maximum.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || level < 0 ||
        level > kMaxLevel)
        return fail();
    return AutopilotChoice{AutopilotKind::BotBrain, level};
}

std::string AutopilotChoice::Name() const {
    return kind == AutopilotKind::Careful ? "careful" : "bot:" + std::to_string(level);
}

void AutopilotChoice::ApplyTo(MatchRunOptions& options) const {
    options.autopilot = true;
    options.autopilotKind = kind;
    // A careful choice leaves the options' level as it was.
    if (kind == AutopilotKind::BotBrain) options.autopilotLevel = level;
}

}  // namespace game
