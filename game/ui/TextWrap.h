#pragma once
// Breaks a text into lines of at most `maxChars` characters at spaces (a longer word stands
// alone on its line), for labels that show a description in a box of a known width. With
// `maxLines` above 0 a text that needs more lines keeps the words that fit in that many and
// ends on an ellipsis.
#include <string>
#include <string_view>

namespace game {

class TextWrap {
  public:
    static std::string Wrap(std::string_view text, int maxChars, int maxLines = 0);
};

}  // namespace game
