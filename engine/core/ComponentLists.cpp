/*
 * Calls the frame hooks of running components from one vector of raw pointers per hook. OnRunning
 * appends an entry and OnStopped nulls it. The lists share depth_, the number of passes in
 * progress: while it is above zero null slots stay put, so indices hold, and the pass removes them
 * once it has finished.
 */
#include "engine/core/ComponentLists.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

void ComponentLists::OnRunning(Component* c) {
    if (!c->started_) starts_.push_back(c);
    if (c->wantsUpdate_) updates_.push_back(c);
    if (c->wantsLateUpdate_) lateUpdates_.push_back(c);
    if (c->wantsFixedUpdate_) fixedUpdates_.push_back(c);
}

void ComponentLists::OnStopped(Component* c) {
    for (auto* list : {&starts_, &updates_, &lateUpdates_, &fixedUpdates_})
        std::replace(list->begin(), list->end(), c, static_cast<Component*>(nullptr));
    // With i at 1 in [A, B, C], erasing A at once would shift C to index 1 and the pass would end
    // without calling it.
    if (depth_ == 0)
        for (auto* list : {&starts_, &updates_, &lateUpdates_, &fixedUpdates_}) Compact(*list);
}

void ComponentLists::Compact(std::vector<Component*>& list) {
    std::erase(list, nullptr);
}

void ComponentLists::RunStarts() {
    ++depth_;
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        Component* c = starts_[i];
        if (c == nullptr || c->started_) continue;
        // Set before the call, so a component that stops and runs again inside its own Start is
        // not queued twice.
        c->started_ = true;
        starts_[i] = nullptr;
        c->Start();
    }
    --depth_;
    starts_.clear();
}

namespace {

// Component::isActiveAndEnabled, here where the lists run it for every listed component
// every frame without a call.
inline bool Runs(const Component* c) {
    return c->enabled() && c->gameObject() != nullptr && c->gameObject()->activeInHierarchy() &&
           !c->destroyRequested();
}

template <class Call, class Wants>
void RunList(std::vector<Component*>& list, int& depth, Call call, Wants wants) {
    ++depth;
    // Components appended by a hook wait for the next pass.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c == nullptr || !Runs(c)) continue;
        // The hook may stop or free c, so its flag is read afterwards only if the slot still holds
        // c.
        call(c);
        // The base hook clears the flag: the component does not need this hook.
        if (i < list.size() && list[i] == c && !wants(c)) list[i] = nullptr;
    }
    --depth;
}

}  // namespace

void ComponentLists::RunFixedUpdates() {
    RunList(
        fixedUpdates_, depth_,
        [](Component* c) {
            // One that began running after the last RunStarts is skipped but keeps its entry,
            // since its flag is still set.
            if (c->started_) c->FixedUpdate();
        },
        [](Component* c) { return c->wantsFixedUpdate_; });
    if (depth_ == 0) Compact(fixedUpdates_);
}

void ComponentLists::RunUpdates() {
    RunList(
        updates_, depth_,
        [](Component* c) {
            if (c->started_) c->Update();
        },
        [](Component* c) { return c->wantsUpdate_; });
    if (depth_ == 0) Compact(updates_);
}

void ComponentLists::RunLateUpdates() {
    RunList(
        lateUpdates_, depth_,
        [](Component* c) {
            if (c->started_) c->LateUpdate();
        },
        [](Component* c) { return c->wantsLateUpdate_; });
    if (depth_ == 0) Compact(lateUpdates_);
}

std::size_t ComponentLists::UpdateCount() {
    return updates_.size();
}

void ComponentLists::Clear() {
    starts_.clear();
    updates_.clear();
    lateUpdates_.clear();
    fixedUpdates_.clear();
}

}  // namespace engine
