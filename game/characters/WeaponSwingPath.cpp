#include "game/characters/WeaponSwingPath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/core/Transform.h"

namespace game {

namespace {

constexpr float kPoseReached = 1.0f;  // degrees
// A leg longer than this (a share so small the swing hardly moves) is not kept.
constexpr std::size_t kLongestLeg = 2048;
// Legs kept before all are let go (each weapon kind settles on a few; restarts mid-swing
// add one each).
constexpr std::size_t kMostLegs = 4096;

float AngleDegrees(const engine::Quat& a, const engine::Quat& b) {
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

// AngleDegrees(a, b) < kPoseReached, without the arc cosine away from the border: the
// angle is below 1 degree exactly when |dot| is above cos(0.5 degrees), 0.9999619. Within
// a band of about 200 float steps around it the angle itself decides, so the answer is
// always the one AngleDegrees gives.
bool PoseReached(const engine::Quat& a, const engine::Quat& b) {
    static_assert(kPoseReached == 1.0f, "the band below is worked out for 1 degree");
    constexpr float kSurelyBelow = 0.99997f;  // |dot| above: less than 1 degree apart
    constexpr float kSurelyAbove = 0.99995f;  // |dot| below: more than 1 degree apart
    const float d = std::abs(glm::dot(a, b));
    if (d >= kSurelyBelow) return true;
    if (d <= kSurelyAbove) return false;
    return AngleDegrees(a, b) < kPoseReached;
}

static_assert(sizeof(engine::Quat) == 4 * sizeof(std::uint32_t));

bool SameBits(const engine::Quat& a, const engine::Quat& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

WeaponSwingPath::Key KeyOf(const engine::Quat& pose, const engine::Quat& target,
                           const WeaponSwingPath::Swing& swing) {
    WeaponSwingPath::Key k{};
    std::memcpy(k.bits, &pose, sizeof pose);
    std::memcpy(k.bits + 4, &target, sizeof target);
    std::memcpy(k.bits + 8, &swing.raised, sizeof swing.raised);
    std::memcpy(k.bits + 12, &swing.lowered, sizeof swing.lowered);
    std::memcpy(k.bits + 16, &swing.share, sizeof swing.share);
    return k;
}

// The key's target and swing are these.
bool SameCourse(const WeaponSwingPath::Key& k, const engine::Quat& target,
                const WeaponSwingPath::Swing& swing) {
    return std::memcmp(k.bits + 4, &target, sizeof target) == 0 &&
           std::memcmp(k.bits + 8, &swing.raised, sizeof swing.raised) == 0 &&
           std::memcmp(k.bits + 12, &swing.lowered, sizeof swing.lowered) == 0 &&
           std::memcmp(k.bits + 16, &swing.share, sizeof swing.share) == 0;
}

struct KeyHash {
    std::size_t operator()(const WeaponSwingPath::Key& k) const {
        std::uint64_t h = 1469598103934665603ull;
        for (std::uint32_t b : k.bits) h = (h ^ b) * 1099511628211ull;
        return static_cast<std::size_t>(h);
    }
};

using Legs =
    std::unordered_map<WeaponSwingPath::Key, std::shared_ptr<const WeaponSwingPath::Leg>, KeyHash>;

Legs& KeptLegMap() {
    static Legs legs;
    return legs;
}

}  // namespace

WeaponSwingPath::Reached WeaponSwingPath::At(const engine::Quat& pose, const Swing& swing) {
    if (PoseReached(pose, swing.raised)) return Reached::Raised;
    if (PoseReached(pose, swing.lowered)) return Reached::Lowered;
    return Reached::None;
}

WeaponSwingPath::Reached WeaponSwingPath::Advance(engine::Transform& weapon,
                                                  const engine::Quat& target, const Swing& swing) {
    const engine::Quat& pose = weapon.localRotation();
    if (playing_ != nullptr) {
        // Where the leg has the weapon, on the leg's course: its next point.
        if (SameBits(pose, playing_->points[next_ - 1].held) &&
            SameCourse(playingKey_, target, swing)) {
            const Leg::Point& p = playing_->points[next_];
            weapon.setLocalRotationAsNormalized(p.held);
            if (++next_ == playing_->points.size()) playing_.reset();
            return p.reached;
        }
        playing_.reset();
    }
    const bool continues = recording_ != nullptr &&
                           SameBits(pose, recording_->points.back().held) &&
                           SameCourse(recordingKey_, target, swing);
    if (continues) return Live(weapon, target, swing);
    recording_.reset();
    const Key key = KeyOf(pose, target, swing);
    const Legs& legs = KeptLegMap();
    if (const auto found = legs.find(key); found != legs.end()) {
        playing_ = found->second;
        playingKey_ = key;
        next_ = 0;
        const Leg::Point& p = playing_->points[next_];
        weapon.setLocalRotationAsNormalized(p.held);
        if (++next_ == playing_->points.size()) playing_.reset();
        return p.reached;
    }
    recording_ = std::make_shared<Leg>();
    recordingKey_ = key;
    return Live(weapon, target, swing);
}

// The step worked out, added to the leg being recorded; a leg that turns back is kept.
WeaponSwingPath::Reached WeaponSwingPath::Live(engine::Transform& weapon,
                                               const engine::Quat& target, const Swing& swing) {
    weapon.setLocalRotation(glm::slerp(weapon.localRotation(), target, swing.share));
    const engine::Quat& held = weapon.localRotation();
    const Reached reached = At(held, swing);
    std::vector<Leg::Point>& points = recording_->points;
    points.push_back({held, reached});
    const engine::Quat& turnsTo = reached == Reached::Raised    ? swing.lowered
                                  : reached == Reached::Lowered ? swing.raised
                                                                : target;
    if (!SameBits(turnsTo, target)) {
        Legs& legs = KeptLegMap();
        if (legs.size() >= kMostLegs) legs.clear();
        legs.emplace(recordingKey_, std::move(recording_));
        recording_.reset();
    } else if (points.size() >= kLongestLeg) {
        recording_.reset();
    }
    return reached;
}

std::size_t WeaponSwingPath::KeptLegs() {
    return KeptLegMap().size();
}

void WeaponSwingPath::ForgetLegs() {
    KeptLegMap().clear();
}

}  // namespace game
