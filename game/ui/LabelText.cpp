/*
 * Cuts label text to a number of characters and guesses its drawn width. Both functions tell UTF-8
 * characters apart by their first byte, skipping continuation bytes (10xxxxxx).
 */
#include "game/ui/LabelText.h"

#include <algorithm>
#include <vector>

namespace game {
namespace {

// Byte offsets at which the characters of `text` begin (UTF-8).
std::vector<size_t> CharacterStarts(std::string_view text) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    return starts;
}

}  // namespace

std::string LabelText::Shorten(std::string_view text, int maxChars) {
    const std::vector<size_t> starts = CharacterStarts(text);
    if (maxChars <= 0) return {};
    if (static_cast<int>(starts.size()) <= maxChars) return std::string(text);
    const int ellipsis = static_cast<int>(kEllipsis.size());
    if (maxChars <= ellipsis) return std::string(kEllipsis.substr(0, maxChars));
    // The text has more than maxChars characters here, so the index is in range. With maxChars 10,
    // keep is the byte where the eighth character begins: seven characters and three dots.
    const size_t keep = starts[static_cast<size_t>(maxChars - ellipsis)];
    std::string out(text.substr(0, keep));
    // No trailing separator before the dots ("Tom_..." reads worse than "Tom...").
    while (!out.empty() && (out.back() == '_' || out.back() == ' ')) out.pop_back();
    return out + std::string(kEllipsis);
}

// Adds a share of the font size per character. "Tom" at size 20 gives (0.7 + 0.6 + 0.9) * 20 = 44.
// The narrow and wide sets are tested before the capitals, so 'I' and 'M' don't get 0.7.
float LabelText::EstimateWidth(std::string_view text, float fontSize) {
    float em = 0.0f;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;
        if (std::string_view("iljtfrI.,:;'!|1 ").find(static_cast<char>(c)) !=
            std::string_view::npos)
            em += 0.33f;
        else if (std::string_view("mwMW@").find(static_cast<char>(c)) != std::string_view::npos)
            em += 0.9f;
        else if (c >= 'A' && c <= 'Z')
            em += 0.7f;
        else
            em += 0.6f;
    }
    return em * fontSize;
}

}  // namespace game
