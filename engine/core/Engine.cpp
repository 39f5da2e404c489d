/*
 * Advances the game by one frame, alternating the component hook lists with the systems registered
 * for each phase. Frame time not used up by fixed steps stays in fixedAccumulator_ for the next
 * frame. Reset undoes what frames have built up but leaves the registered systems and reset hooks
 * in place.
 */
#include "engine/core/Engine.h"

#include "engine/core/ComponentLists.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Time.h"

namespace engine {

void Engine::AddSystem(FramePhase phase, const std::string& name, SystemFn fn) {
    for (auto& s : systems_)
        if (s.name == name) {
            // Replaced in its old slot, so it keeps its place in the order.
            s.phase = phase;
            s.fn = std::move(fn);
            return;
        }
    systems_.push_back({phase, name, std::move(fn)});
}

void Engine::RemoveSystem(const std::string& name) {
    std::erase_if(systems_, [&](const System& s) { return s.name == name; });
}

void Engine::Run(FramePhase phase) {
    for (std::size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i].phase == phase) systems_[i].fn();
}

void Engine::Frame(float frameSeconds, float realSeconds) {
    Time::BeginFrame(frameSeconds, realSeconds);
    Run(FramePhase::Input);
    ComponentLists::RunStarts();

    // With a delta of 0.05 and a step of 0.02, two steps run and 0.01 is carried over.
    fixedAccumulator_ += Time::deltaTime();
    const double fixed = Time::fixedDeltaTime();
    // A small tolerance keeps one step per frame when frame and step are both 1/60 s.
    while (fixed > 0.0 && fixedAccumulator_ >= fixed - 1e-6) {
        fixedAccumulator_ -= fixed;
        Time::SetInFixedStep(true);
        ComponentLists::RunFixedUpdates();
        Run(FramePhase::FixedStep);
        Time::SetInFixedStep(false);
    }
    // The tolerance can leave a tiny negative rest, down to -1e-6, which would otherwise build up
    // as a debt.
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;

    // Components that began running in the fixed steps need their Start before their first Update.
    ComponentLists::RunStarts();
    ComponentLists::RunUpdates();
    Run(FramePhase::Update);
    RoutineScheduler::Tick();
    Run(FramePhase::AfterRoutines);
    ComponentLists::RunLateUpdates();
    Run(FramePhase::Late);
    GameObject::FlushDestroyed();
    Run(FramePhase::EndOfFrame);
    SceneManager::EndOfFrame();
}

void Engine::AddResetHook(const std::string& name, SystemFn fn) {
    for (auto& h : resetHooks_)
        if (h.first == name) {
            h.second = std::move(fn);
            return;
        }
    resetHooks_.emplace_back(name, std::move(fn));
}

void Engine::Reset() {
    for (auto& h : resetHooks_) h.second();
    RoutineScheduler::Clear();
    // The library lets go of its templates before their scene is dropped.
    TemplateLibrary::Clear();
    SceneManager::Reset();
    // OnDestroy hooks can run here, so the lists, pools and clock are cleared afterwards.
    GameObject::FlushDestroyed();
    ComponentLists::Clear();
    Pool::Clear();
    Time::Reset();
    fixedAccumulator_ = 0.0;
}

}  // namespace engine
