#pragma once
// A particle effect of an effect item (the sprint's run dust): the game only plays and
// stops it; the renderer emits while it plays.
#include "engine/core/Component.h"

namespace game {

class ParticleEffect : public engine::Component {
  public:
    bool playOnAwake = false;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("playOnAwake", &ParticleEffect::playOnAwake);
    }

    void Awake() override { playing_ = playOnAwake; }
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

  private:
    bool playing_ = false;
};

}  // namespace game
