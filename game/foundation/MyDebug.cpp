/*
 * Wraps a text in a colour tag and logs it; every colour goes out at Info level, red included.
 */
#include "game/foundation/MyDebug.h"

#include "engine/core/Log.h"

namespace game {

std::string MyDebug::Format(std::string_view format, std::string_view log) {
    std::string out(format);
    // Only the first {0} is filled; a format without one comes back unchanged, without the text.
    const auto at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, log);
    return out;
}

void MyDebug::Green(std::string_view log) {
    engine::Log::Info(Format(green, log));
}
void MyDebug::Red(std::string_view log) {
    engine::Log::Info(Format(red, log));
}
void MyDebug::Yellow(std::string_view log) {
    engine::Log::Info(Format(yellow, log));
}
void MyDebug::Orange(std::string_view log) {
    engine::Log::Info(Format(orange, log));
}

}  // namespace game
