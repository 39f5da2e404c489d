#include "game/ui/TextWrap.h"

namespace game {

std::string TextWrap::Wrap(std::string_view text, int maxChars) {
    if (maxChars <= 0) return std::string(text);
    std::string out;
    std::size_t lineLength = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        const std::size_t end = space == std::string_view::npos ? text.size() : space;
        const std::string_view word = text.substr(at, end - at);
        if (!word.empty()) {
            if (lineLength > 0 &&
                lineLength + 1 + word.size() > static_cast<std::size_t>(maxChars)) {
                out += '\n';
                lineLength = 0;
            } else if (lineLength > 0) {
                out += ' ';
                ++lineLength;
            }
            out += word;
            lineLength += word.size();
            if (const std::size_t nl = word.rfind('\n'); nl != std::string_view::npos)
                lineLength = word.size() - nl - 1;
        }
        at = end + 1;
    }
    return out;
}

}  // namespace game
