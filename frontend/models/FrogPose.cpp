/*
 * Turns a pose name and a time into one matrix per frog part, then works out where a held weapon
 * and a crown sit. The switch sets the parts a pose moves; the others keep the identity they start
 * with. Body acts inside root, and head and legs inside body, so the attachment points are
 * computed last, from the finished matrices. No state survives a call.
 */
#include "frontend/models/FrogPose.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace frontend {
namespace {

using engine::Mat4;
using engine::Vec3;

constexpr float kTau = 6.2831853f;

Mat4 RotateAbout(const Vec3& pivot, const Vec3& eulerDeg) {
    return glm::translate(Mat4(1.0f), pivot) *
           glm::mat4_cast(engine::QuatFromEulerDegrees(eulerDeg)) *
           glm::translate(Mat4(1.0f), -pivot);
}

Mat4 Translate(const Vec3& v) {
    return glm::translate(Mat4(1.0f), v);
}

Mat4 ScaleAbout(const Vec3& pivot, const Vec3& s) {
    return glm::translate(Mat4(1.0f), pivot) * glm::scale(Mat4(1.0f), s) *
           glm::translate(Mat4(1.0f), -pivot);
}

// An overshooting ease: 0 -> 1 with a small bounce past 1, for pop-in.
float BackOut(float t) {
    // With t shifted to -1..0 both ends are exact: -1 gives 1 * (-3.2 + 2.2) + 1 = 0, and 0 gives
    // 1. An input of 0.6 gives 0.16 * 0.92 + 1, about 1.15, which is the bounce.
    t = std::clamp(t, 0.0f, 1.0f) - 1.0f;
    const float s = 2.2f;
    return t * t * ((s + 1.0f) * t + s) + 1.0f;
}

void Hop(FrogPose& p, const FrogMeshes& f, float t, float period, float height, float lean,
         float swing) {
    const float phase = std::fmod(t, period) / period;  // 0..1 per hop
    const float up = std::sin(phase * kTau * 0.5f);
    // Squash on landing, stretch in the air.
    const float stretch = 1.0f + 0.12f * (up - 0.4f);
    // stretch runs from 0.952 on the ground to 1.072 at the top; X and Z take its inverse root, so
    // the volume stays the same. Squash acts first, then lean, then lift, which keeps the lift
    // vertical.
    p.root =
        Translate(Vec3(0.0f, height * up, 0.0f)) * RotateAbout(Vec3(0), Vec3(lean, 0, 0)) *
        ScaleAbout(Vec3(0), Vec3(1.0f / std::sqrt(stretch), stretch, 1.0f / std::sqrt(stretch)));
    const float kick = std::sin(phase * kTau) * swing;
    // kick changes sign halfway through a hop but up does not, so the back legs swing unevenly:
    // for walking about -38 degrees at phase 0.25 and +6 at 0.75.
    p.legs[kBackLeft] = RotateAbout(f.legPivots[kBackLeft], Vec3(-kick - up * swing, 0, 0));
    p.legs[kBackRight] = RotateAbout(f.legPivots[kBackRight], Vec3(-kick - up * swing, 0, 0));
    p.legs[kFrontLeft] = RotateAbout(f.legPivots[kFrontLeft], Vec3(kick * 0.6f, 0, 0));
    p.legs[kFrontRight] = RotateAbout(f.legPivots[kFrontRight], Vec3(kick * 0.6f, 0, 0));
    p.head = RotateAbout(f.headPivot, Vec3(-4.0f * up, 0, 0));
}

}  // namespace

FrogPose SampleFrogPose(const FrogMeshes& f, PoseName pose, float t, uint32_t seed) {
    FrogPose p;
    // Stays below 137 s for any seed, so float time keeps its precision. Die and Appear leave it
    // out because they must start at their first frame.
    const float offset = static_cast<float>(seed % 997u) * 0.137f;
    switch (pose) {
        case PoseName::Idle: {
            const float breath = std::sin((t + offset) * kTau * 0.7f);
            p.body = ScaleAbout(Vec3(0), Vec3(1.0f + 0.02f * breath, 1.0f - 0.03f * breath, 1.0f));
            p.head = RotateAbout(f.headPivot,
                                 Vec3(2.0f * breath, 0, 3.0f * std::sin((t + offset) * 1.3f)));
            break;
        }
        case PoseName::Walk:
            Hop(p, f, t + offset, 0.5f, 0.12f, 6.0f, 22.0f);
            break;
        case PoseName::Run:
            Hop(p, f, t + offset, 0.32f, 0.2f, 14.0f, 38.0f);
            break;
        case PoseName::Happy: {
            const float phase = std::fmod(t, 0.6f) / 0.6f;
            const float up = std::sin(phase * kTau * 0.5f);
            p.root = Translate(Vec3(0, 0.35f * up, 0)) *
                     RotateAbout(Vec3(0), Vec3(0, 25.0f * std::sin(t * kTau * 0.8f), 0));
            const float wave = 20.0f * std::sin(t * kTau * 2.0f);
            p.legs[kFrontLeft] =
                RotateAbout(f.legPivots[kFrontLeft], Vec3(-130.0f, 0, -20.0f + wave));
            p.legs[kFrontRight] =
                RotateAbout(f.legPivots[kFrontRight], Vec3(-130.0f, 0, 20.0f - wave));
            p.head = RotateAbout(f.headPivot, Vec3(-10.0f, 0, 8.0f * std::sin(t * kTau)));
            break;
        }
        case PoseName::Sad: {
            const float sway = std::sin(t * kTau * 0.35f);
            p.body = ScaleAbout(Vec3(0), Vec3(1.04f, 0.9f, 1.0f));
            p.head = RotateAbout(f.headPivot, Vec3(22.0f, 0, 6.0f * sway));
            p.legs[kFrontLeft] = RotateAbout(f.legPivots[kFrontLeft], Vec3(10.0f, 0, 10.0f));
            p.legs[kFrontRight] = RotateAbout(f.legPivots[kFrontRight], Vec3(10.0f, 0, -10.0f));
            break;
        }
        case PoseName::Die: {
            // Hop up, flip onto the back, land and lie with the legs twitching.
            const float k = std::clamp(t / 0.55f, 0.0f, 1.0f);
            const float lift = std::sin(k * kTau * 0.5f) * 0.5f;
            const Vec3 centre(0.0f, 0.35f, 0.0f);
            // The half turn about height 0.35 sends y to 0.7 - y and the extra 0.35 makes it 1.05
            // - y, so a point 1.05 up ends on the ground.
            p.root = Translate(Vec3(0, lift + 0.35f * k, 0)) *
                     RotateAbout(centre, Vec3(0, 0, 180.0f * k));
            // Zero until the flip ends at 0.55 s, then fading: one second later the swing has
            // dropped from 12 degrees to about 1.6.
            const float twitch =
                t > 0.55f ? 12.0f * std::sin(t * 18.0f) * std::exp(-(t - 0.55f) * 2.0f) : 0.0f;
            for (int i = 0; i < 4; ++i) {
                p.legs[i] =
                    RotateAbout(f.legPivots[i], Vec3(twitch * (i % 2 ? 1.0f : -1.0f), 0, 0));
            }
            p.body = ScaleAbout(Vec3(0), Vec3(1.0f, 1.0f - 0.1f * k, 1.0f));
            break;
        }
        case PoseName::Appear: {
            // Drops in from above and pops to full size.
            const float fall = std::clamp(1.0f - t / 0.35f, 0.0f, 1.0f);
            // BackOut starts at 0, and a zero scale would leave root without an inverse.
            const float s = std::max(BackOut(t / 0.45f), 0.001f);
            p.root = Translate(Vec3(0, 2.5f * fall * fall, 0)) * glm::scale(Mat4(1.0f), Vec3(s));
            const float settle = t > 0.35f ? std::exp(-(t - 0.35f) * 6.0f) : 1.0f;
            // The comparison counts as 0 or 1, so the body keeps its shape while falling, jumps to
            // 1.2 wide and 0.75 high on landing, then relaxes.
            p.body = ScaleAbout(Vec3(0), Vec3(1.0f + 0.2f * settle * (t > 0.35f),
                                              1.0f - 0.25f * settle * (t > 0.35f), 1.0f));
            break;
        }
        case PoseName::Empty:
            break;
    }
    const Mat4 bodyWorld = p.root * p.body;
    const Mat4 headWorld = bodyWorld * p.head;
    const Mat4 handWorld = bodyWorld * p.legs[kFrontRight];
    // The tilt stands rightmost, so it turns the weapon about its own grip and leaves the grip in
    // the hand, which follows the front right leg.
    p.weapon = handWorld * Translate(f.rightHand) *
               glm::mat4_cast(engine::QuatFromEulerDegrees(Vec3(28.0f, 0.0f, -18.0f)));
    p.crown = headWorld * Translate(f.crownPoint);
    return p;
}

}  // namespace frontend
