#pragma once
// The sprint's afterimages: fading copies of a body left behind where it was. The game
// only records them (pose, colour, fade settings, time of birth); the renderer draws the
// body's meshes at each recorded pose with the recorded look while the copy is fading.
// It sits on the skin's object, whose meshes the copies repeat.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class AfterimageEffect : public engine::Component {
  public:
    struct Look {
        engine::Color color{1.0f};
        float fresnelStrength = 1.2f;
        float fresnelColorStrength = 1.0f;
        float alpha = 0.7f;
        float fadeOutTime = 0.5f;  // seconds of game time until the copy is gone
        float mainTextureStrength = 0.0f;
    };
    struct Ghost {
        engine::Mat4 pose{1.0f};  // world matrix of the body when the copy was made
        Look look;
        double bornAt = 0.0;  // game time
        // Opacity now: alpha fading linearly to 0 over the fade-out time.
        float AlphaAt(double now) const;
    };

    // Beyond this many copies the oldest is dropped; a sprint leaves one copy
    // every 0.3 s that fades in 0.5 s, so a handful is the most ever seen.
    std::size_t maxGhosts = 8;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("maxGhosts", &AfterimageEffect::maxGhosts, {0, 64});
    }

    // One copy of the body as it stands now.
    void Spawn(const Look& look);
    // The copies still fading (faded ones are dropped first).
    const std::vector<Ghost>& Ghosts();
    std::size_t spawnedCount() const { return spawnedCount_; }
    void Clear() { ghosts_.clear(); }

  private:
    void DropFaded(double now);
    std::vector<Ghost> ghosts_;
    std::size_t spawnedCount_ = 0;
};

}  // namespace game
