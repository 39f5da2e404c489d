#include "game/ui/TextWrap.h"

#include <vector>

#include "game/ui/LabelText.h"

namespace game {
namespace {

std::vector<std::string> Lines(std::string_view text, int maxChars) {
    std::vector<std::string> lines(1);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        const std::size_t end = space == std::string_view::npos ? text.size() : space;
        const std::string_view word = text.substr(at, end - at);
        if (!word.empty()) {
            std::string& line = lines.back();
            if (!line.empty() && line.size() + 1 + word.size() > static_cast<std::size_t>(maxChars))
                lines.emplace_back();
            else if (!line.empty())
                line += ' ';
            // A line break inside the word starts a new line of its own.
            std::size_t from = 0;
            for (std::size_t nl = word.find('\n'); nl != std::string_view::npos;
                 nl = word.find('\n', from)) {
                lines.back() += word.substr(from, nl - from);
                lines.emplace_back();
                from = nl + 1;
            }
            lines.back() += word.substr(from);
        }
        at = end + 1;
    }
    return lines;
}

// `line` with the ellipsis, both within maxChars: whole words are dropped from its end, and
// a sentence mark before the dots goes too ("step...", not "step,...").
std::string EndWithEllipsis(std::string line, int maxChars) {
    // A single word too long for the dots is cut inside (never inside a letter).
    const auto cutWord = [&] {
        return LabelText::Shorten(line + std::string(LabelText::kEllipsis), maxChars);
    };
    if (maxChars <= static_cast<int>(LabelText::kEllipsis.size())) return cutWord();
    const std::size_t room = static_cast<std::size_t>(maxChars) - LabelText::kEllipsis.size();
    while (line.size() > room) {
        const std::size_t space = line.rfind(' ');
        if (space == std::string::npos) return cutWord();
        line.resize(space);
    }
    while (!line.empty() &&
           std::string_view(" .,;:!?-").find(line.back()) != std::string_view::npos)
        line.pop_back();
    return line + std::string(LabelText::kEllipsis);
}

}  // namespace

std::string TextWrap::Wrap(std::string_view text, int maxChars, int maxLines) {
    if (maxChars <= 0) return std::string(text);
    std::vector<std::string> lines = Lines(text, maxChars);
    if (maxLines > 0 && lines.size() > static_cast<std::size_t>(maxLines)) {
        lines.resize(static_cast<std::size_t>(maxLines));
        lines.back() = EndWithEllipsis(lines.back(), maxChars);
    }
    std::string out = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i) out += '\n' + lines[i];
    return out;
}

}  // namespace game
