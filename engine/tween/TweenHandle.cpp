/*
 * Forwards calls on a kept handle to the tween's slot, which is looked up afresh per call because
 * the slot may have been reused. Slot returns null once the generation differs, and the setters
 * then skip the write but still return *this, so a chain carries on. Settings land straight in the
 * slot, where the manager reads them on its next step; Kill goes through the manager, since ending
 * a tween also runs callbacks.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"

namespace engine {

bool TweenHandle::IsActive() const {
    return manager_ != nullptr && manager_->Find(index_, generation_) != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const TweenSlot* s = Slot();
    return s != nullptr && !s->paused;
}

void TweenHandle::Kill(bool complete) {
    if (!IsActive()) return;
    // The manager's Kill takes a bare index and checks no generation, so without the test above a
    // stale handle would end whichever tween now uses the slot.
    manager_->Kill(index_, complete);
}

void TweenHandle::Pause() {
    if (TweenSlot* s = Slot()) s->paused = true;
}

void TweenHandle::Play() {
    if (TweenSlot* s = Slot()) s->paused = false;
}

float TweenHandle::Duration() const {
    const TweenSlot* s = Slot();
    return s ? s->duration : 0.0f;
}

TweenSlot* TweenHandle::Slot() const {
    return manager_ ? manager_->Find(index_, generation_) : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenSlot* s = Slot()) s->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (TweenSlot* s = Slot()) {
        s->loops = loops < 0 ? -1 : std::max(1, loops);
        s->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Step looks at delayLeft before anything else, so a delay written after the start would
    // freeze the tween in mid-cycle.
    if (TweenSlot* s = Slot(); s && !s->started) s->delayLeft = std::max(0.0f, seconds);
    return *this;
}
TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    if (TweenSlot* s = Slot()) s->ignoreTimeScale = ignore;
    return *this;
}
TweenHandle& TweenHandle::SetTarget(const void* target) {
    if (TweenSlot* s = Slot()) s->target = target;
    return *this;
}
TweenHandle& TweenHandle::SetLink(Object& object) {
    if (TweenSlot* s = Slot()) {
        s->link = Weak<Object>(&object);
        // An empty link looks the same as one whose object has died; this flag tells the two
        // apart.
        s->hasLink = true;
    }
    return *this;
}
TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
    if (TweenSlot* s = Slot()) s->onStart = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    if (TweenSlot* s = Slot()) s->onUpdate = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnStepComplete(std::function<void()> fn) {
    if (TweenSlot* s = Slot()) s->onStepComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (TweenSlot* s = Slot()) s->onComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnKill(std::function<void()> fn) {
    if (TweenSlot* s = Slot()) s->onKill = std::move(fn);
    return *this;
}

}  // namespace engine
