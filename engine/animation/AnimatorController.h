#pragma once
// The model of an animated body: named states, each playing the clip in its slot, the
// cross-fade between them, triggers and transitions. It holds no poses; a renderer reads
// Sample() every frame and blends the two clips it names.
//
// Clip slots: every state plays the clip of its slot, and a slot is named after the clip
// the state was authored with. Overriding a slot puts another clip in it at run time (a
// body can draw its walk from several alternatives); each controller is a value, so a copy
// made per body keeps its overrides to itself.
//
// Time: Update(dt) advances the playing state (and, during a cross-fade, the state being
// left) by dt times the state's speed, then checks the transitions.
#include <map>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorControllerData.h"

namespace engine {

// One clip as the renderer should show it.
struct AnimatorClipSample {
    const AnimationClip* clip = nullptr;  // valid until the controller is next changed
    const std::string* state = nullptr;
    float time = 0.0f;            // seconds into the clip (wrapped for looping clips)
    float normalizedTime = 0.0f;  // state time / clip length; counts on past 1 for loops
    float weight = 0.0f;          // blend weight; current + previous = 1
};

struct AnimatorPose {
    AnimatorClipSample current;
    AnimatorClipSample previous;  // the state being faded out; weight 0 when none
};

class AnimatorController {
  public:
    AnimatorController() = default;
    // Builds states and transitions from content; faults are logged and skipped.
    explicit AnimatorController(const AnimatorControllerData& data);

    // ---- definition
    // Adds a state; false (logged) for an empty or repeated name. The first state added is
    // the default state and is entered at once.
    bool AddState(const std::string& name, const AnimationClip& clip, float speed = 1.0f);
    bool HasState(const std::string& name) const { return FindState(name) >= 0; }
    bool SetDefaultState(const std::string& name);
    // False (logged) when a named state is unknown or the transition has no condition.
    bool AddTransition(const AnimatorTransition& transition);

    // ---- clip slots
    // Slot names (the authored clip names), in the order of the states.
    std::vector<std::string> SlotNames() const;
    bool HasSlot(const std::string& slot) const;
    // Puts clip in the slot; false (logged) for an unknown slot.
    bool SetOverride(const std::string& slot, const AnimationClip& clip);
    void ClearOverride(const std::string& slot) { overrides_.erase(slot); }
    void ClearOverrides() { overrides_.clear(); }
    // The clip now in the slot of a state (override or authored); nullptr for no state.
    const AnimationClip* StateClip(const std::string& state) const;
    // Its length in seconds; 0 for an unknown state.
    float ClipLength(const std::string& state) const;

    // ---- playback
    // Jumps to the state with no blend, at normalizedTime of its clip.
    bool Play(const std::string& state, float normalizedTime = 0.0f);
    // Blends to the state over fadeSeconds (seconds, not a fraction of the clip). The state
    // starts from its beginning, except that a looping state that is already playing and
    // not being left keeps playing undisturbed. During a fade, a new cross-fade starts from
    // the state that was being faded in. False (logged) for an unknown state.
    bool CrossFade(const std::string& state, float fadeSeconds);
    // Back to the default state at time 0, with no triggers set.
    void Reset();

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    void Update(float deltaTime);
    // Overall playback rate (a paused body is 0).
    void setSpeed(float speed) { speed_ = speed < 0.0f ? 0.0f : speed; }
    float speed() const { return speed_; }

    // ---- state
    // Name of the state playing (or being faded in); empty when there is no state.
    const std::string& currentStateName() const;
    bool IsInState(const std::string& name) const { return currentStateName() == name; }
    // Seconds since the current state started, at its speed.
    float stateTime() const { return current_.time; }
    float normalizedTime() const;
    // The current state's clip, or nullptr when there is no state.
    const AnimationClip* currentClip() const;
    bool IsInTransition() const { return previous_.state >= 0; }
    // 0..1 through the running cross-fade; 1 when none.
    float transitionProgress() const;

    AnimatorPose Sample() const;

  private:
    struct State {
        std::string name;
        AnimationClip clip;
        float speed = 1.0f;
    };
    struct Playing {
        int state = -1;
        float time = 0.0f;  // seconds of clip time
    };

    int FindState(const std::string& name) const;
    const AnimationClip& ClipOf(int state) const;
    float Normalized(const Playing& p) const;
    AnimatorClipSample SampleOf(const Playing& p, float weight) const;
    void Enter(int state, float fadeSeconds, float normalizedTime);
    void CheckTransitions();

    std::vector<State> states_;
    std::vector<AnimatorTransition> transitions_;
    // The states each transition joins, by index (from: -1 for any state), so the check
    // every frame compares numbers rather than names.
    struct Route {
        int from = -1;
        int to = -1;
    };
    std::vector<Route> routes_;  // one per transition
    // Per state, the transitions the frame's check looks at, in its order (those from any
    // state, then the state's own); made again after a state or transition is added.
    std::vector<std::vector<std::size_t>> checks_;
    std::size_t checksFor_ =
        static_cast<std::size_t>(-1);  // transitions_.size() they were made for
    std::size_t checksStates_ = 0;     // states_.size() they were made for
    void MakeChecks();
    std::map<std::string, AnimationClip> overrides_;  // slot name -> clip
    std::vector<std::string> triggers_;               // set and not yet used
    int defaultState_ = -1;
    Playing current_;
    Playing previous_;
    float fadeDuration_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    float speed_ = 1.0f;
};

}  // namespace engine
