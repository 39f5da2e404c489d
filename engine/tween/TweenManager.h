#pragma once
// Runs every tween of the game. The frame loop calls Update once per frame, after the
// routines and before the late frame hooks, with the frame's scaled and unscaled time.
//
// A tween drives a value through a getter and a setter, so it can target anything: a
// transform, a fill amount, a slider, a colour, a counter text. The start value is read
// when the tween starts (after its delay). Tweens created while Update runs start on the
// next Update. Slots are reused, so a warmed-up game creates tweens without growing the
// manager; Update itself never allocates.
//
// Defaults: ease OutQuad (Linear for jumps, so the hop is a true parabola), one cycle,
// no delay, scaled time.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

class TweenManager {
  public:
    template <class T>
    using Getter = std::function<T()>;
    template <class T>
    using Setter = std::function<void(const T&)>;

    // The game's manager, updated by the frame loop.
    static TweenManager& Instance();

    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(float scaledDeltaTime, float unscaledDeltaTime);

    // Value tweens to end over duration seconds. Colours are Vec4 (RGBA). Quaternions
    // take the shortest way; integers round to the nearest value (counters).
    TweenHandle To(Getter<float> get, Setter<float> set, float end, float duration);
    TweenHandle To(Getter<int> get, Setter<int> set, int end, float duration);
    TweenHandle To(Getter<Vec2> get, Setter<Vec2> set, const Vec2& end, float duration);
    TweenHandle To(Getter<Vec3> get, Setter<Vec3> set, const Vec3& end, float duration);
    TweenHandle To(Getter<Vec4> get, Setter<Vec4> set, const Vec4& end, float duration);
    TweenHandle To(Getter<Quat> get, Setter<Quat> set, const Quat& end, float duration);

    // Moves to end while hopping jumps times, each hop height above the straight line.
    TweenHandle Jump(Getter<Vec3> get, Setter<Vec3> set, const Vec3& end, float height, int jumps,
                     float duration);
    // Swings out by punch and back to the start, vibrato swings in all (at least 1), each
    // weaker than the last; elasticity 0..1 is how far a swing goes back past the start
    // (0: never past the start, 1: as far as forwards). Ends exactly on the start value.
    TweenHandle Punch(Getter<Vec3> get, Setter<Vec3> set, const Vec3& punch, float duration,
                      int vibrato = 10, float elasticity = 1.0f);

    // Ends every tween of target (see TweenHandle::Kill); returns how many ended.
    int KillAll(const void* target, bool complete = false);
    // Ends every tween.
    int KillAll(bool complete = false);
    bool HasTweens(const void* target) const;

    std::size_t ActiveCount() const { return activeCount_; }
    // Slots made so far (active and free); grows only when more tweens run at once.
    std::size_t SlotCount() const { return slots_.size(); }

  private:
    friend class TweenHandle;

    TweenSlot* Find(std::uint32_t index, std::uint32_t generation);
    const TweenSlot* Find(std::uint32_t index, std::uint32_t generation) const;
    TweenHandle Create(TweenKind kind, TweenChannels channel, float duration);
    void Step(std::uint32_t index, float deltaTime);
    void Kill(std::uint32_t index, bool complete);
    // Marks the slot ended and runs its last callbacks; the slot is freed when no callback
    // of this manager is on the stack any more.
    void Finish(std::uint32_t index, bool completed);
    void CaptureStart(TweenSlot& slot);
    void Apply(TweenSlot& slot, float cycleProgress);
    bool Same(std::uint32_t index, std::uint32_t generation) const;
    void ReleasePending();

    std::deque<TweenSlot> slots_;  // a deque keeps slots in place while new ones are added
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> pendingRelease_;
    std::size_t activeCount_ = 0;
    std::uint64_t updateSerial_ = 0;
    bool updating_ = false;
    int busy_ = 0;  // depth of callbacks and updates in progress
};

}  // namespace engine
