#pragma once
// Texts of labels that must fit a small place (names on the scoreboard and over frogs).
// The game has no font of its own, so widths are estimated from the kinds of letters;
// labels leave a little room for the estimate to be off.
#include <string>
#include <string_view>

namespace game {

class LabelText {
  public:
    static constexpr std::string_view kEllipsis = "...";

    // `text` when it has at most maxChars characters, else its first characters and the
    // ellipsis, maxChars in all. Counts characters, not bytes: a letter of several bytes
    // is never cut in two.
    static std::string Shorten(std::string_view text, int maxChars);
    // About how wide `text` is drawn at `fontSize`, in the same units.
    static float EstimateWidth(std::string_view text, float fontSize);
};

}  // namespace game
