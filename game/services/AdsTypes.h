#pragma once
// The advertising types the game and analytics share.
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Where a rewarded advertisement is asked for; its name goes to analytics.
enum class AdLocation {
    None = 0,
    SaveMe = 1,
    AddMedal = 2,
    FrogShop = 3,
    WeaponShop = 4,
    FrogGame = 5,
    WeaponGame = 6,
    FrogMenu = 7,
    WeaponMenu = 8,
    TryNow = 9
};

enum class AdsType { Video = 0, Inter = 1, Banner = 2 };

const char* ToString(AdLocation loc);
const char* ToString(AdsType type);
// The location of that name ("SaveMe"); nothing for an unknown name or "None".
std::optional<AdLocation> AdLocationFromName(std::string_view name);

// An advertising error as the mediation service reports it.
struct AdsError {
    std::string adUnitId;
    int errorCode = 0;
};

}  // namespace game
