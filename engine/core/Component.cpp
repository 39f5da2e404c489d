/*
 * Switches a component between running and stopped, and refuses routines while its object is
 * inactive. The hook lists keep raw pointers to it, so the running_ flag, the list entries and the
 * OnEnable and OnDisable hooks change together.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentLists.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// A component freed while running is still in the hook lists, which would go on calling a dead
// pointer.
Component::~Component() {
    if (running_) ComponentLists::OnStopped(this);
    RoutineScheduler::StopAll(this);
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy() &&
           !destroyRequested();
}

void Component::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // In these cases only the flag is stored, and GameObject reads it when it wakes the component.
    if (gameObject_ == nullptr || !gameObject_->activeInHierarchy() || !awoken_) return;
    if (value) {
        running_ = true;
        ComponentLists::OnRunning(this);
        OnEnable();
    } else {
        running_ = false;
        ComponentLists::OnStopped(this);
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine, std::string debugName) {
    if (gameObject_ == nullptr || !gameObject_->activeInHierarchy() || destroyRequested()) {
        Log::Warning("Coroutine couldn't be started because the game object '" +
                     (gameObject_ ? gameObject_->name() : std::string("?")) + "' is inactive!");
        return {};
    }
    return RoutineScheduler::Start(this, std::move(routine), std::move(debugName));
}

void Component::StopAllCoroutines() {
    RoutineScheduler::StopAll(this);
}

}  // namespace engine
