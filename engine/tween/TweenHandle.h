#pragma once
// A started tween, seen from outside. A handle is a small value that may be kept after
// its tween has ended: every call on an ended (or empty) handle is a no-op, because the
// handle carries the generation of the slot it was given and slots are reused.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class Object;
class TweenManager;
struct TweenSlot;

enum class LoopType {
    Restart,  // every cycle runs from the start value to the end value
    Yoyo,     // cycles alternate forwards and backwards
};

class TweenHandle {
  public:
    TweenHandle() = default;

    // True until the tween completes or is killed.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }

    // Ends the tween. With complete, the target first receives the tween's final value and
    // the completion callback runs; either way the kill callback runs last.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    // Settings (chainable). Changing them after the tween started applies from then on,
    // except the delay, which only counts before the start.
    TweenHandle& SetEase(Ease ease);
    // loops: number of cycles, -1 for endless (0 counts as 1).
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Seconds before the tween starts (once, not per cycle). The start value is read when
    // the delay is over.
    TweenHandle& SetDelay(float seconds);
    // Run on unscaled frame time, so the tween keeps going while the time scale is 0.
    TweenHandle& SetIgnoreTimeScale(bool ignore = true);
    // An opaque owner key: TweenManager::KillAll(target) ends every tween of that key.
    TweenHandle& SetTarget(const void* target);
    // Ties the tween to a scene object or component: once it is destroyed, the tween is
    // killed (without completing) before it would write to it again.
    TweenHandle& SetLink(Object& object);

    // Callbacks. Order on the last frame: OnUpdate, OnStepComplete, OnComplete, OnKill.
    TweenHandle& OnStart(std::function<void()> fn);         // after the delay, once
    TweenHandle& OnUpdate(std::function<void()> fn);        // after each new value
    TweenHandle& OnStepComplete(std::function<void()> fn);  // at the end of every cycle
    TweenHandle& OnComplete(std::function<void()> fn);      // reached its end (or Complete)
    TweenHandle& OnKill(std::function<void()> fn);          // removed, for any reason

    // Seconds of one cycle; 0 for an ended tween.
    float Duration() const;

    bool operator==(const TweenHandle& other) const = default;

  private:
    friend class TweenManager;
    TweenHandle(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}
    TweenSlot* Slot() const;

    TweenManager* manager_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
