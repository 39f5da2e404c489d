/*
 * Runs a state machine of animation clips and reports what to draw from it. Names are resolved to
 * state indices while the controller is being defined, so states have to be added before the
 * default or the transitions that mention them. Play, CrossFade and fired transitions all go
 * through Enter, which sets the current state and, for a fade, the one being left. Update advances
 * both clocks and then takes at most one transition; Sample turns the clocks into clip times and
 * blend weights without changing anything.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Lets currentStateName return a reference even when there is no current state.
const std::string kNoState;

// With a 1 s clip, a clock of 2.5 s gives 0.5 when looping and 1.0 when not. The length test comes
// first because fmod by zero has no usable result.
float ClipTime(const AnimationClip& clip, float time) {
    if (clip.length <= 0.0f) return 0.0f;
    if (clip.loop) return std::fmod(std::max(0.0f, time), clip.length);
    return std::clamp(time, 0.0f, clip.length);
}

}  // namespace

// Reset comes last because AddState has already made the first state current and SetDefaultState
// does not change what is playing.
AnimatorController::AnimatorController(const AnimatorControllerData& data) {
    for (const AnimatorStateData& s : data.states) AddState(s.name, s.clip, s.speed);
    if (!data.defaultState.empty()) SetDefaultState(data.defaultState);
    for (const AnimatorTransition& t : data.transitions) AddTransition(t);
    Reset();
}

// ---- definition ------------------------------------------------------------------

bool AnimatorController::AddState(const std::string& name, const AnimationClip& clip, float speed) {
    if (name.empty()) {
        Log::Error("AnimatorController: a state needs a name");
        return false;
    }
    if (HasState(name)) {
        Log::Error("AnimatorController: state \"" + name + "\" is defined twice");
        return false;
    }
    // A negative length is only warned about: the state is still added, and ClipTime and
    // Normalized treat it as a single pose.
    if (clip.length < 0.0f)
        Log::Warning("AnimatorController: clip \"" + clip.name + "\" has a negative length");
    states_.push_back({name, clip, speed});
    // The first state added becomes the default and starts playing, so content that names no
    // default still shows something.
    if (defaultState_ < 0) {
        defaultState_ = 0;
        current_ = Playing{0, 0.0f};
    }
    return true;
}

bool AnimatorController::SetDefaultState(const std::string& name) {
    const int index = FindState(name);
    if (index < 0) {
        Log::Error("AnimatorController: no state \"" + name + "\" to be the default");
        return false;
    }
    // Playback is left alone; the new default takes effect at the next Reset.
    defaultState_ = index;
    return true;
}

bool AnimatorController::AddTransition(const AnimatorTransition& transition) {
    const std::string what = "AnimatorController: transition " +
                             (transition.from.empty() ? std::string("(any)") : transition.from) +
                             " -> " + transition.to;
    if (!HasState(transition.to) || (!transition.from.empty() && !HasState(transition.from))) {
        Log::Error(what + " names an unknown state");
        return false;
    }
    // An exit time alone is enough only when the source state is named; a transition from any
    // state must have a trigger.
    if (transition.trigger.empty() && (transition.from.empty() || transition.exitTime < 0.0f)) {
        // Without a condition it would fire every frame.
        Log::Error(what + " needs a trigger" +
                   (transition.from.empty() ? std::string() : " or an exit time"));
        return false;
    }
    transitions_.push_back(transition);
    // Entry i here belongs to transitions_[i], so both lists must grow together. A source of -1
    // stands for any state.
    routes_.push_back(
        {transition.from.empty() ? -1 : FindState(transition.from), FindState(transition.to)});
    return true;
}

int AnimatorController::FindState(const std::string& name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// ---- clip slots ------------------------------------------------------------------

std::vector<std::string> AnimatorController::SlotNames() const {
    std::vector<std::string> names;
    for (const State& s : states_)
        if (std::find(names.begin(), names.end(), s.clip.name) == names.end())
            names.push_back(s.clip.name);
    return names;
}

bool AnimatorController::HasSlot(const std::string& slot) const {
    return std::any_of(states_.begin(), states_.end(),
                       [&](const State& s) { return s.clip.name == slot; });
}

bool AnimatorController::SetOverride(const std::string& slot, const AnimationClip& clip) {
    if (!HasSlot(slot)) {
        Log::Warning("AnimatorController: no clip slot \"" + slot + "\" to override");
        return false;
    }
    // The key is the authored clip's name, so every state sharing that clip is overridden at once.
    // Clocks are kept in seconds: 1 s into a 2 s clip is 0.5 normalized, and becomes 0.25 if the
    // override lasts 4 s.
    overrides_[slot] = clip;
    return true;
}

// The index must be valid. The reference points into states_ or overrides_, so do not keep it
// across changes to either.
const AnimationClip& AnimatorController::ClipOf(int state) const {
    const AnimationClip& authored = states_[static_cast<std::size_t>(state)].clip;
    auto it = overrides_.find(authored.name);
    return it == overrides_.end() ? authored : it->second;
}

const AnimationClip* AnimatorController::StateClip(const std::string& state) const {
    const int index = FindState(state);
    return index < 0 ? nullptr : &ClipOf(index);
}

float AnimatorController::ClipLength(const std::string& state) const {
    const AnimationClip* clip = StateClip(state);
    return clip ? clip->length : 0.0f;
}

// ---- playback --------------------------------------------------------------------

void AnimatorController::Enter(int state, float fadeSeconds, float normalizedTime) {
    // The state being left keeps its clock and goes on playing under the fade. If another fade was
    // still running, its older state is dropped at once, since only one previous state is held.
    if (fadeSeconds > 0.0f && current_.state >= 0) {
        previous_ = current_;
        fadeDuration_ = fadeSeconds;
        fadeElapsed_ = 0.0f;
    } else {
        previous_ = Playing{};
        fadeDuration_ = 0.0f;
        fadeElapsed_ = 0.0f;
    }
    // Must follow the copy into previous_. A normalizedTime of 0.25 on a 2 s clip starts at 0.5 s;
    // negative values start at 0.
    current_ = Playing{state, std::max(0.0f, normalizedTime) * ClipOf(state).length};
}

bool AnimatorController::Play(const std::string& state, float normalizedTime) {
    const int index = FindState(state);
    if (index < 0) {
        Log::Warning("AnimatorController: Play of unknown state \"" + state + "\"");
        return false;
    }
    Enter(index, 0.0f, normalizedTime);
    return true;
}

bool AnimatorController::CrossFade(const std::string& state, float fadeSeconds) {
    const int index = FindState(state);
    if (index < 0) {
        Log::Warning("AnimatorController: CrossFade to unknown state \"" + state + "\"");
        return false;
    }
    // Asking again for a loop that is already current must not restart it, so callers may repeat
    // the request each frame. A clip that does not loop starts over.
    if (index == current_.state && ClipOf(index).loop) return true;
    Enter(index, fadeSeconds, 0.0f);
    return true;
}

// Clip overrides and the playback speed survive a reset. With no states the default is -1, which
// Update treats as nothing to play.
void AnimatorController::Reset() {
    triggers_.clear();
    previous_ = Playing{};
    fadeDuration_ = 0.0f;
    fadeElapsed_ = 0.0f;
    current_ = Playing{defaultState_, 0.0f};
}

void AnimatorController::SetTrigger(const std::string& name) {
    // A trigger is held once however often it is set, so two calls before it is consumed fire one
    // transition.
    if (!IsTriggerSet(name)) triggers_.push_back(name);
}

void AnimatorController::ResetTrigger(const std::string& name) {
    std::erase(triggers_, name);
}

bool AnimatorController::IsTriggerSet(const std::string& name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void AnimatorController::Update(float deltaTime) {
    if (current_.state < 0) return;
    // Time never runs backwards through a negative delta. The controller's speed scales clocks and
    // fade, a state's speed only its own clock: a delta of 0.1 at speed 2 adds 0.2 to the fade and
    // 0.1 to a state with speed 0.5.
    const float dt = std::max(0.0f, deltaTime) * speed_;
    current_.time += dt * states_[static_cast<std::size_t>(current_.state)].speed;
    if (previous_.state >= 0) {
        previous_.time += dt * states_[static_cast<std::size_t>(previous_.state)].speed;
        fadeElapsed_ += dt;
        // Clearing the previous state here lets transitions be checked in the same update that
        // ends the fade.
        if (fadeElapsed_ >= fadeDuration_) {
            previous_ = Playing{};
            fadeDuration_ = 0.0f;
            fadeElapsed_ = 0.0f;
        }
    }
    // A running cross-fade is not interrupted by transitions; a pending trigger waits.
    if (previous_.state < 0) CheckTransitions();
}

// Transitions from any state are looked at first, then the current state's own, each in
// the order they were added.
void AnimatorController::MakeChecks() {
    // Holds, per state, the indices of the transitions to try. If 0 is Idle to Run, 1 is any to
    // Hit and 2 is Idle to Jump, the list for Idle is 1, 0, 2.
    checks_.assign(states_.size(), {});
    for (std::size_t state = 0; state < states_.size(); ++state)
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < routes_.size(); ++i) {
                const bool fromAny = routes_[i].from < 0;
                if ((pass == 0) != fromAny) continue;
                if (!fromAny && routes_[i].from != static_cast<int>(state)) continue;
                checks_[state].push_back(i);
            }
    // The counts are enough to notice a stale table because AddState and AddTransition only
    // append.
    checksFor_ = transitions_.size();
    checksStates_ = states_.size();
}

void AnimatorController::CheckTransitions() {
    const int here = current_.state;
    float normalized = 0.0f;
    bool normalizedKnown = false;
    if (checksFor_ != transitions_.size() || checksStates_ != states_.size()) MakeChecks();
    for (const std::size_t i : checks_[static_cast<std::size_t>(here)]) {
        const AnimatorTransition& t = transitions_[i];
        if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) continue;
        if (t.exitTime >= 0.0f) {
            if (!normalizedKnown) {
                normalized = normalizedTime();
                normalizedKnown = true;
            }
            // Normalized time is not wrapped for loops, so an exit time of 1.5 on a 2 s loop
            // passes at 3 s, halfway through the second round.
            if (normalized < t.exitTime) continue;
        }
        // Only the transition taken consumes its trigger; one still waiting for its exit time
        // leaves the trigger pending. The return matters, as the remaining entries belong to the
        // state just left.
        if (!t.trigger.empty()) ResetTrigger(t.trigger);
        Enter(routes_[i].to, t.fadeSeconds, 0.0f);
        return;
    }
}

// ---- state -----------------------------------------------------------------------

const std::string& AnimatorController::currentStateName() const {
    return current_.state < 0 ? kNoState : states_[static_cast<std::size_t>(current_.state)].name;
}

float AnimatorController::Normalized(const Playing& p) const {
    if (p.state < 0) return 0.0f;
    // Uses the override's length when there is one, so exit times follow the clip actually shown.
    const float length = ClipOf(p.state).length;
    // A single pose is finished as soon as it is shown.
    return length > 0.0f ? p.time / length : 1.0f;
}

float AnimatorController::normalizedTime() const {
    return Normalized(current_);
}

const AnimationClip* AnimatorController::currentClip() const {
    return current_.state < 0 ? nullptr : &ClipOf(current_.state);
}

float AnimatorController::transitionProgress() const {
    // No fade counts as a finished one, giving the current state full weight.
    if (previous_.state < 0 || fadeDuration_ <= 0.0f) return 1.0f;
    return std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
}

// The clip and name pointers refer to the controller's own storage, so use the sample before
// states or overrides change. For a loop, time is wrapped but normalizedTime keeps counting
// rounds.
AnimatorClipSample AnimatorController::SampleOf(const Playing& p, float weight) const {
    AnimatorClipSample s;
    if (p.state < 0) return s;
    const AnimationClip& clip = ClipOf(p.state);
    s.clip = &clip;
    s.state = &states_[static_cast<std::size_t>(p.state)].name;
    s.time = ClipTime(clip, p.time);
    s.normalizedTime = Normalized(p);
    s.weight = weight;
    return s;
}

AnimatorPose AnimatorController::Sample() const {
    // During a fade the two weights add up to 1: 0.1 s into a 0.4 s fade gives 0.25 to the current
    // state and 0.75 to the previous one.
    const float fade = transitionProgress();
    AnimatorPose pose;
    pose.current = SampleOf(current_, current_.state < 0 ? 0.0f : fade);
    pose.previous = SampleOf(previous_, 1.0f - fade);
    return pose;
}

}  // namespace engine
