/*
 * Turns the advertising enums into fixed names and a location's name back into its value. The
 * reverse lookup goes through ToString, so the names are written down in one place.
 */
#include "game/services/AdsTypes.h"

namespace game {

const char* ToString(AdLocation loc) {
    switch (loc) {
        case AdLocation::None:
            return "None";
        case AdLocation::SaveMe:
            return "SaveMe";
        case AdLocation::AddMedal:
            return "AddMedal";
        case AdLocation::FrogShop:
            return "FrogShop";
        case AdLocation::WeaponShop:
            return "WeaponShop";
        case AdLocation::FrogGame:
            return "FrogGame";
        case AdLocation::WeaponGame:
            return "WeaponGame";
        case AdLocation::FrogMenu:
            return "FrogMenu";
        case AdLocation::WeaponMenu:
            return "WeaponMenu";
        case AdLocation::TryNow:
            return "TryNow";
    }
    // Reached only by a value outside the enum; callers get a usable string, never null.
    return "None";
}

std::optional<AdLocation> AdLocationFromName(std::string_view name) {
    // Tries the values from 1 up to TryNow, so 0 is never returned and a location added after
    // TryNow would not be found. The match is exact, including case: "SaveMe" is found, "saveme"
    // gives nullopt.
    for (int i = 1; i <= static_cast<int>(AdLocation::TryNow); ++i)
        if (name == ToString(static_cast<AdLocation>(i))) return static_cast<AdLocation>(i);
    return std::nullopt;
}

const char* ToString(AdsType type) {
    switch (type) {
        case AdsType::Video:
            return "Video";
        case AdsType::Inter:
            return "Inter";
        case AdsType::Banner:
            return "Banner";
    }
    return "Video";
}

}  // namespace game
