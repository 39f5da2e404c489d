#include "engine/platform/Input.h"

#include "engine/core/Engine.h"

namespace engine {

void Input::SetKey(Key k, bool pressed) {
    reported_[Index(k)] = pressed;
}

void Input::BeginFrame() {
    for (std::size_t i = 0; i < kCount; ++i) {
        down_[i] = reported_[i] && !held_[i];
        up_[i] = !reported_[i] && held_[i];
        held_[i] = reported_[i];
    }
}

void Input::Reset() {
    held_.fill(false);
    reported_.fill(false);
    down_.fill(false);
    up_.fill(false);
}

}  // namespace engine

namespace {
// The frame loop turns reported key changes into this frame's flags before anything reads them.
const bool kInstalled = [] {
    engine::Engine::AddSystem(engine::FramePhase::Input, "keyboard",
                              [] { engine::Input::BeginFrame(); });
    return true;
}();
}  // namespace
