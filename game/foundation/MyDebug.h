#pragma once
// Log lines wrapped in rich-text colour tags, for consoles that show them.
#include <string>
#include <string_view>

namespace game {

class MyDebug {
  public:
    static constexpr std::string_view green = "<color=green>{0}</color>";
    static constexpr std::string_view red = "<color=red>{0}</color>";
    static constexpr std::string_view yellow = "<color=yellow>{0}</color>";
    static constexpr std::string_view orange = "<color=orange>{0}</color>";

    static void Green(std::string_view log);
    static void Red(std::string_view log);
    static void Yellow(std::string_view log);
    static void Orange(std::string_view log);

    // The format with {0} replaced by the text.
    static std::string Format(std::string_view format, std::string_view log);
};

}  // namespace game
