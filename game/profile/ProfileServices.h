#pragma once
// What the profile asks of other subsystems. The profile sits below them (the rank table,
// analytics, audio and haptics all read the profile), so they are reached through these
// hooks, which the application sets once at start-up. An unset hook is skipped.
#include <functional>

namespace game {

struct ProfileServices {
    // The rank a lifetime medal total earns (the rank table's GetUserRank). Unset: the rank
    // does not follow the medals.
    std::function<int(int medalTotal)> rankForMedalTotal;
    // Analytics event "Level_Up" with the new rank.
    std::function<void(int rank)> reportLevelUp;
    std::function<void(float volume)> setMusicVolume;
    std::function<void(float volume)> setSoundVolume;
    // Re-initialise haptics after the vibration switch changed.
    std::function<void()> reinitHaptics;
};

}  // namespace game
