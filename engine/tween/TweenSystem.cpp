#include "engine/tween/TweenSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {

void TweenSystem::Install() {
    Engine::AddSystem(FramePhase::AfterRoutines, kSystemName, [] {
        TweenManager::Instance().Update(Time::deltaTime(), Time::unscaledDeltaTime());
    });
    // Tweens capture objects of the run; a reset drops them without completing.
    Engine::AddResetHook(kSystemName, [] { TweenManager::Instance().KillAll(false); });
}

void TweenSystem::Uninstall() {
    Engine::RemoveSystem(kSystemName);
}

namespace {
const bool installed = (TweenSystem::Install(), true);
}  // namespace

}  // namespace engine
