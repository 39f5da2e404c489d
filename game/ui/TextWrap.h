#pragma once
// Breaks a text into lines of at most `maxChars` characters at spaces (a longer word stands
// alone on its line), for labels that show a description in a box of a known width.
#include <string>
#include <string_view>

namespace game {

class TextWrap {
  public:
    static std::string Wrap(std::string_view text, int maxChars);
};

}  // namespace game
