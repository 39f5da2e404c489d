/*
 * Maps a country code to a flag image on disk and remembers the result per object.
 */
#include "game/ui/DataFlag.h"

#include <filesystem>

namespace game {

const std::string& DataFlag::flag() const {
    // A failed lookup is kept too, as an empty string; later changes to countryCode or flagsDir
    // are not seen.
    if (!flag_) flag_ = ResolveFlagSprite("Flags/" + countryCode);
    return *flag_;
}

std::string DataFlag::ResolveFlagSprite(const std::string& resourcePath) {
    constexpr std::string_view kPrefix = "Flags/";
    if (resourcePath.rfind(kPrefix, 0) != 0) return {};
    const std::string code = resourcePath.substr(kPrefix.size());
    // Only plain names: a code never walks out of the flags folder.
    if (code.empty() || code.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
        return {};
    const std::filesystem::path file = std::filesystem::path(flagsDir) / (code + ".png");
    // The error_code overload reports file system failures as "not a file" instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {};
    return file.string();
}

}  // namespace game
