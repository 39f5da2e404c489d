#pragma once
// Listening to a cell of a frog's working record. A record read from content holds plain
// constants, which nobody could notify; listening links the cell to a variable of its own
// first (the value stays), so later writes reach the listener.
#include <utility>

#include "engine/core/Cell.h"

namespace game {

template <class T, class Fn>
void ListenCell(engine::Ref<T>& cell, const void* owner, Fn&& fn) {
    engine::Variable<T>& variable = cell.Link();
    variable.RemoveListener(owner);
    variable.AddListener(owner, std::forward<Fn>(fn));
}

}  // namespace game
