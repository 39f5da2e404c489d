/*
 * Keeps a short list of fading body copies, stamped with game time at Spawn and pruned on each
 * Spawn or Ghosts call.
 */
#include "game/characters/AfterimageEffect.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

PB_COMPONENT(AfterimageEffect);

// With alpha 0.7 and a fade of 0.5 s, a copy 0.2 s old gives 0.42.
float AfterimageEffect::Ghost::AlphaAt(double now) const {
    if (look.fadeOutTime <= 0.0f) return 0.0f;
    const float t = static_cast<float>(now - bornAt) / look.fadeOutTime;
    return look.alpha * std::clamp(1.0f - t, 0.0f, 1.0f);
}

void AfterimageEffect::DropFaded(double now) {
    std::erase_if(ghosts_, [now](const Ghost& g) { return now - g.bornAt >= g.look.fadeOutTime; });
}

void AfterimageEffect::Spawn(const Look& look) {
    const double now = engine::Time::time();
    DropFaded(now);
    // Without this, a limit of 0 would erase from an empty list below.
    if (maxGhosts == 0) return;
    // Copies are appended in order of birth, so the first is the oldest.
    if (ghosts_.size() >= maxGhosts) ghosts_.erase(ghosts_.begin());
    ghosts_.push_back({transform().localToWorldMatrix(), look, now});
    ++spawnedCount_;
}

const std::vector<AfterimageEffect::Ghost>& AfterimageEffect::Ghosts() {
    DropFaded(engine::Time::time());
    return ghosts_;
}

}  // namespace game
