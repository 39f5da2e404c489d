#pragma once
// One tween's state inside the TweenManager. Slots are reused: a slot's generation grows
// every time its tween ends, which is how old handles notice.
#include <cstdint>
#include <functional>
#include <variant>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// Reads and writes the tweened value, and the two ends of a cycle.
template <class T>
struct TweenChannel {
    std::function<T()> get;
    std::function<void(const T&)> set;
    T start{};
    T end{};
};

using TweenChannels =
    std::variant<std::monostate, TweenChannel<float>, TweenChannel<int>, TweenChannel<Vec2>,
                 TweenChannel<Vec3>, TweenChannel<Vec4>, TweenChannel<Quat>>;

enum class TweenKind {
    Value,  // start to end along the curve
    Jump,   // start to end, with vertical hops on top
    Punch,  // out from start and back, swinging with decreasing strength
};

struct TweenSlot {
    std::uint32_t generation = 1;
    bool alive = false;
    bool paused = false;
    bool started = false;
    bool ignoreTimeScale = false;
    bool hasLink = false;
    std::uint64_t createdInUpdate = 0;  // serial of the Update during which it was made

    TweenKind kind = TweenKind::Value;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // -1: endless
    int completedLoops = 0;
    float duration = 0.0f;   // seconds per cycle
    float delayLeft = 0.0f;  // seconds
    float cycleTime = 0.0f;  // seconds into the current cycle

    // Jump: hop height in world units and number of hops. Punch: the swing, its count and
    // how far (0..1 of the swing) it goes back past the start.
    float jumpHeight = 0.0f;
    int jumpCount = 1;
    Vec3 punch{0.0f};
    int vibrato = 10;
    float elasticity = 1.0f;

    const void* target = nullptr;
    Weak<Object> link;
    TweenChannels channel;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;
};

}  // namespace engine
