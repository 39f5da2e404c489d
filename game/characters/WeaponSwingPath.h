#pragma once
// The path a swinging weapon's pose takes, one step a frame: each step turns the pose a
// fixed share of the way to its target (a slerp, set with Transform::setLocalRotation),
// and a pose within a degree of the raised or lowered pose is reported as reached (the
// swing then turns back).
//
// Every weapon of one kind swings through the same few legs (from one turning point to
// the next), so a leg worked out once is kept and played back step for step while the
// weapon is where the leg says it is: the poses, and when each turning point is reached,
// are those the slerps give, to the bit. A weapon turned by something else, a new target
// or a new rate starts a leg of its own.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

class WeaponSwingPath {
  public:
    enum class Reached : std::uint8_t { None, Raised, Lowered };
    struct Swing {
        engine::Quat raised, lowered;
        float share = 0.0f;  // of the way to the target each step, [0, 1]
    };

    // One step of `weapon`'s local rotation towards `target`: the turning point it is at
    // after the step, if any.
    Reached Advance(engine::Transform& weapon, const engine::Quat& target, const Swing& swing);

    // The turning point a pose is at, if any.
    static Reached At(const engine::Quat& pose, const Swing& swing);

    // Legs kept for all weapons (memory only: the poses never depend on them).
    static std::size_t KeptLegs();
    static void ForgetLegs();

    // A leg's start: the pose, the target and the swing, as bits.
    struct Key {
        std::uint32_t bits[17];
        bool operator==(const Key&) const = default;
    };
    struct Leg {
        struct Point {
            engine::Quat held;  // the local rotation after the step
            Reached reached;
        };
        std::vector<Point> points;
    };

  private:
    Reached Live(engine::Transform& weapon, const engine::Quat& target, const Swing& swing);

    std::shared_ptr<const Leg> playing_;
    std::size_t next_ = 0;  // the point of the leg played back that comes next
    Key playingKey_{};
    std::shared_ptr<Leg> recording_;
    Key recordingKey_{};
};

}  // namespace game
