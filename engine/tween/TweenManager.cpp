/*
 * Keeps tweens in reusable slots and moves them forward once per Update. Create fills a slot; Step
 * uses up the delay, reads the start value and passes the cycle's progress to Apply, which eases
 * it and calls the setter. Finish ends a tween, and ReleasePending clears its callbacks and offers
 * the index again only when busy_ is back to 0. Setters and callbacks may kill or create tweens,
 * so Step checks the generation with Same before it goes on after one.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The ends are returned as given, so a finished tween sits exactly on its target.
template <class T>
T Interpolate(const T& a, const T& b, float e) {
    if (e == 0.0f) return a;
    if (e == 1.0f) return b;
    if constexpr (std::is_same_v<T, int>) {
        // Worked out in double, because b - a could overflow an int and a float is exact only up
        // to 2^24. Halves round away from zero: 0 to 5 at e = 0.5 gives 2.5, so 3.
        return static_cast<int>(
            std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * e));
    } else if constexpr (std::is_same_v<T, Quat>) {
        return glm::slerp(a, b, e);
    } else {
        return a + (b - a) * e;
    }
}

// Height factor 0..1 of the hops at eased progress e: a parabola per hop, 0 at both ends.
float HopFactor(float e, int jumps) {
    const float x = e * static_cast<float>(jumps);
    if (!(x > 0.0f) || x >= static_cast<float>(jumps)) return 0.0f;
    // The fraction is the position within the current hop. With e = 0.25 and 2 jumps, x is 0.5 and
    // the factor 4 * 0.5 * 0.5 = 1, the top of the first hop.
    const float f = x - std::floor(x);
    return 4.0f * f * (1.0f - f);
}

// Offset of a punch at eased progress e: a zig-zag through vibrato swing points, the k-th
// at strength 1 - k/vibrato, every other one reversed and scaled by elasticity, framed by
// the start (offset 0) at both ends. Segments take equal time.
Vec3 PunchOffset(float e, const Vec3& punch, int vibrato, float elasticity) {
    e = std::clamp(e, 0.0f, 1.0f);
    const int segments = vibrato + 1;
    const float s = e * static_cast<float>(segments);
    // At e = 1, s equals segments; the min keeps j on the last segment with f = 1, which yields
    // the zero offset of the end point exactly.
    const int j = std::min(static_cast<int>(s), segments - 1);
    const float f = s - static_cast<float>(j);
    auto point = [&](int k) -> Vec3 {  // k = 0 .. segments
        if (k <= 0 || k >= segments) return Vec3(0.0f);
        // k counts from 1 here. With vibrato 2 and elasticity 0.5, point 1 is the full punch,
        // point 2 has strength 0.5 and lands at -0.25 of the punch, and point 3 is back at 0.
        const float strength = 1.0f - static_cast<float>(k - 1) / static_cast<float>(vibrato);
        return (k % 2 == 1) ? punch * strength : -punch * (strength * elasticity);
    };
    return Interpolate(point(j), point(j + 1), f);
}

}  // namespace

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

// ---- creation --------------------------------------------------------------------

TweenHandle TweenManager::Create(TweenKind kind, TweenChannels channel, float duration) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    TweenSlot& s = slots_[index];
    const std::uint32_t generation = s.generation;
    // Wipes what the previous tween left, but the generation has to survive: starting again at 1
    // would let old handles match the new tween.
    s = TweenSlot{};
    s.generation = generation;
    s.alive = true;
    // Update raises the serial before its pass, so 0 never equals a running one and tweens made
    // outside a pass are stepped by the next Update.
    s.createdInUpdate = updating_ ? updateSerial_ : 0;
    s.kind = kind;
    s.ease = kind == TweenKind::Jump ? Ease::Linear : Ease::OutQuad;
    // Written as a negated test so that NaN, which fails all ordered comparisons, becomes 0 too.
    if (!(duration >= 0.0f)) {
        Log::Warning("Tween: negative duration " + std::to_string(duration) + ", using 0");
        duration = 0.0f;
    }
    s.duration = duration;
    s.channel = std::move(channel);
    ++activeCount_;
    return TweenHandle(this, index, generation);
}

// The start value in these overloads is a placeholder that CaptureStart replaces when the tween
// starts.
TweenHandle TweenManager::To(Getter<float> get, Setter<float> set, float end, float duration) {
    return Create(TweenKind::Value, TweenChannel<float>{std::move(get), std::move(set), 0.0f, end},
                  duration);
}
TweenHandle TweenManager::To(Getter<int> get, Setter<int> set, int end, float duration) {
    return Create(TweenKind::Value, TweenChannel<int>{std::move(get), std::move(set), 0, end},
                  duration);
}
TweenHandle TweenManager::To(Getter<Vec2> get, Setter<Vec2> set, const Vec2& end, float duration) {
    return Create(TweenKind::Value, TweenChannel<Vec2>{std::move(get), std::move(set), {}, end},
                  duration);
}
TweenHandle TweenManager::To(Getter<Vec3> get, Setter<Vec3> set, const Vec3& end, float duration) {
    return Create(TweenKind::Value, TweenChannel<Vec3>{std::move(get), std::move(set), {}, end},
                  duration);
}
TweenHandle TweenManager::To(Getter<Vec4> get, Setter<Vec4> set, const Vec4& end, float duration) {
    return Create(TweenKind::Value, TweenChannel<Vec4>{std::move(get), std::move(set), {}, end},
                  duration);
}
TweenHandle TweenManager::To(Getter<Quat> get, Setter<Quat> set, const Quat& end, float duration) {
    return Create(TweenKind::Value,
                  TweenChannel<Quat>{std::move(get), std::move(set), QuatIdentity(), end},
                  duration);
}

TweenHandle TweenManager::Jump(Getter<Vec3> get, Setter<Vec3> set, const Vec3& end, float height,
                               int jumps, float duration) {
    TweenHandle h = Create(TweenKind::Jump,
                           TweenChannel<Vec3>{std::move(get), std::move(set), {}, end}, duration);
    // Create does not step the tween, so these fields are in place before its first value is
    // worked out.
    TweenSlot& s = slots_[h.index_];
    s.jumpHeight = height;
    s.jumpCount = std::max(1, jumps);
    return h;
}

TweenHandle TweenManager::Punch(Getter<Vec3> get, Setter<Vec3> set, const Vec3& punch,
                                float duration, int vibrato, float elasticity) {
    TweenHandle h = Create(TweenKind::Punch,
                           TweenChannel<Vec3>{std::move(get), std::move(set), {}, {}}, duration);
    TweenSlot& s = slots_[h.index_];
    s.punch = punch;
    // At least 1, because PunchOffset divides by vibrato.
    s.vibrato = std::max(1, vibrato);
    s.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return h;
}

// ---- lookup ----------------------------------------------------------------------

TweenSlot* TweenManager::Find(std::uint32_t index, std::uint32_t generation) {
    if (index >= slots_.size()) return nullptr;
    TweenSlot& s = slots_[index];
    // A reused slot is alive again but has a higher generation, so an old handle fails the second
    // test.
    return (s.alive && s.generation == generation) ? &s : nullptr;
}

const TweenSlot* TweenManager::Find(std::uint32_t index, std::uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const TweenSlot& s = slots_[index];
    return (s.alive && s.generation == generation) ? &s : nullptr;
}

bool TweenManager::Same(std::uint32_t index, std::uint32_t generation) const {
    return Find(index, generation) != nullptr;
}

// Scans the slots, free ones included. A null target matches live tweens that have no owner key.
bool TweenManager::HasTweens(const void* target) const {
    for (const TweenSlot& s : slots_)
        if (s.alive && s.target == target) return true;
    return false;
}

// ---- values ----------------------------------------------------------------------

void TweenManager::CaptureStart(TweenSlot& slot) {
    std::visit(
        [](auto& ch) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(ch)>, std::monostate>) {
                if (ch.get) ch.start = ch.get();
            }
        },
        slot.channel);
}

void TweenManager::Apply(TweenSlot& slot, float cycleProgress) {
    const bool backwards = slot.loopType == LoopType::Yoyo && slot.completedLoops % 2 == 1;
    // The progress is mirrored before easing, so the way back retraces the same curve: 0.25 of a
    // backward cycle is eased as 0.75.
    const float e = EvaluateEase(slot.ease, backwards ? 1.0f - cycleProgress : cycleProgress);
    if (slot.kind == TweenKind::Value) {
        std::visit(
            [e](auto& ch) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(ch)>, std::monostate>) {
                    if (ch.set) ch.set(Interpolate(ch.start, ch.end, e));
                }
            },
            slot.channel);
        return;
    }
    auto* ch = std::get_if<TweenChannel<Vec3>>(&slot.channel);
    if (ch == nullptr || !ch->set) return;
    if (slot.kind == TweenKind::Jump) {
        Vec3 p = Interpolate(ch->start, ch->end, e);
        // The hop uses the same eased e as the travel, so height and position stay in step
        // whatever the ease.
        p.y += slot.jumpHeight * HopFactor(e, slot.jumpCount);
        ch->set(p);
    } else {
        // Offset from the captured start, not from the current value, so successive frames do not
        // add up.
        ch->set(ch->start + PunchOffset(e, slot.punch, slot.vibrato, slot.elasticity));
    }
}

// ---- running ---------------------------------------------------------------------

void TweenManager::Update(float scaledDeltaTime, float unscaledDeltaTime) {
    if (updating_) {
        Log::Error("TweenManager::Update called from inside a tween callback; ignored");
        return;
    }
    updating_ = true;
    // While busy_ is raised, a slot that ends during the pass is not released, so its index cannot
    // go to a new tween before the pass is over.
    ++busy_;
    ++updateSerial_;
    // The pass ends once every tween that was running when it began has been reached: the
    // slots after them are free or hold tweens made during this pass, which wait for the
    // next one. (A tween that ends before it is reached keeps the pass going to the end.)
    const std::size_t running = activeCount_;
    std::size_t reached = 0;
    for (std::uint32_t i = 0; i < slots_.size() && reached < running; ++i) {
        TweenSlot& s = slots_[i];
        if (!s.alive || s.createdInUpdate == updateSerial_) continue;
        ++reached;
        Step(i, s.ignoreTimeScale ? unscaledDeltaTime : scaledDeltaTime);
    }
    --busy_;
    updating_ = false;
    ReleasePending();
}

void TweenManager::Step(std::uint32_t index, float dt) {
    TweenSlot& s = slots_[index];
    const std::uint32_t gen = s.generation;
    // Tested before pause and delay, so a paused or waiting tween is also removed once its object
    // is gone.
    if (s.hasLink && !s.link) {
        Finish(index, false);
        return;
    }
    if (s.paused) return;
    if (!(dt > 0.0f)) dt = 0.0f;

    if (s.delayLeft > 0.0f) {
        s.delayLeft -= dt;
        if (s.delayLeft > 0.0f) return;
        // The time left over from the delay goes into the first cycle: 0.1 left and a dt of 0.25
        // give 0.15.
        dt = -s.delayLeft;
        s.delayLeft = 0.0f;
    }
    if (!s.started) {
        // Set before the getter and onStart run, so completing the tween from inside onStart does
        // not capture the start value a second time.
        s.started = true;
        CaptureStart(s);
        if (s.onStart) {
            s.onStart();
            if (!Same(index, gen)) return;
        }
    }

    s.cycleTime += dt;
    // One long frame can close several cycles. With duration 1, endless loops and cycleTime 2.5,
    // two cycles are completed and the third is applied at 0.5.
    for (;;) {
        if (s.duration > 0.0f && s.cycleTime < s.duration) {
            Apply(s, s.cycleTime / s.duration);
            // The setter called by Apply may have killed the tween, hence the second test.
            if (s.onUpdate && Same(index, gen)) s.onUpdate();
            return;
        }
        // With loops = 3 the last cycle is the one that begins with completedLoops at 2.
        const bool last = s.loops >= 0 && s.completedLoops + 1 >= std::max(1, s.loops);
        Apply(s, 1.0f);
        if (!Same(index, gen)) return;
        if (last) {
            if (s.onUpdate) {
                s.onUpdate();
                if (!Same(index, gen)) return;
            }
            // Finish runs the step, complete and kill callbacks, so onUpdate has to be called
            // before it to keep the documented order.
            Finish(index, true);
            return;
        }
        ++s.completedLoops;
        // The surplus is carried over so that cycles do not drift with the frame rate: 1.25 at
        // duration 1 leaves 0.25.
        s.cycleTime = s.duration > 0.0f ? s.cycleTime - s.duration : 0.0f;
        if (s.onStepComplete) {
            s.onStepComplete();
            if (!Same(index, gen)) return;
        }
        // An endless tween of no length completes one cycle per frame, not forever.
        if (s.duration <= 0.0f) return;
    }
}

void TweenManager::Kill(std::uint32_t index, bool complete) {
    TweenSlot& s = slots_[index];
    // The setter may write to the linked object, so with that object gone the final value and the
    // completion callbacks are dropped.
    if (complete && s.hasLink && !s.link) complete = false;
    if (complete) {
        // The start value is needed even when jumping to the end: a punch ends on it, and so does
        // a yoyo with an even number of cycles. onStart is not called here.
        if (!s.started) {
            s.started = true;
            CaptureStart(s);
        }
        // An endless tween completes at the end of a forward cycle.
        if (s.loops < 0)
            s.completedLoops -= s.completedLoops % 2;
        else
            s.completedLoops = std::max(1, s.loops) - 1;
        // completedLoops now names the final cycle. A yoyo of 2 loops has it at 1, a backward
        // cycle, and lands on the start value; an endless one at 3 was set back to 2 and lands on
        // the end.
        Apply(s, 1.0f);
    }
    Finish(index, complete);
}

void TweenManager::Finish(std::uint32_t index, bool completed) {
    TweenSlot& s = slots_[index];
    if (!s.alive) return;
    // Ended before any callback runs: re-entrant kills and handle queries see it gone.
    s.alive = false;
    ++s.generation;
    --activeCount_;
    ++busy_;
    if (completed && s.onStepComplete) s.onStepComplete();
    if (completed && s.onComplete) s.onComplete();
    if (s.onKill) s.onKill();
    --busy_;
    // Queued after the callbacks, so a tween created inside them cannot be given this index.
    pendingRelease_.push_back(index);
    ReleasePending();
}

void TweenManager::ReleasePending() {
    if (busy_ > 0) return;
    // Freeing a slot destroys its callbacks; none of them may be running now.
    while (!pendingRelease_.empty()) {
        const std::uint32_t index = pendingRelease_.back();
        // Taken off the list before its callbacks are destroyed: if destroying a captured object
        // ends another tween, the nested call will not meet this index again.
        pendingRelease_.pop_back();
        TweenSlot& s = slots_[index];
        s.channel = std::monostate{};
        s.onStart = nullptr;
        s.onUpdate = nullptr;
        s.onStepComplete = nullptr;
        s.onComplete = nullptr;
        s.onKill = nullptr;
        s.link.Reset();
        s.target = nullptr;
        // Offered last, so a tween created while the callbacks are being destroyed cannot take a
        // half-cleared slot.
        freeSlots_.push_back(index);
    }
}

int TweenManager::KillAll(const void* target, bool complete) {
    int count = 0;
    // Holds back the release of ended slots until the scan is over; inside an Update the release
    // waits for that pass instead.
    ++busy_;
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].alive && slots_[i].target == target) {
            Kill(i, complete);
            ++count;
        }
    }
    --busy_;
    ReleasePending();
    return count;
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    ++busy_;
    // The size is read again on each round, so tweens that callbacks add further along are ended
    // and counted too.
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].alive) {
            Kill(i, complete);
            ++count;
        }
    }
    --busy_;
    ReleasePending();
    return count;
}

}  // namespace engine
