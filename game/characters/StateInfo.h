#pragma once
// One entry of a machine's state table, as a template writes it:
//   {"state": "Move", "onStart": ["CharactorMove.Move_Start"], "onUpdate": [...], "onStop": [...]}
// The action names are bound to the frog's components when its machine is built.
#include <string>
#include <vector>

#include "engine/core/JsonValue.h"

namespace game {

template <class TLabel>
struct StateInfo {
    TLabel state{};
    std::vector<std::string> onStart;
    std::vector<std::string> onUpdate;
    std::vector<std::string> onStop;

    StateInfo() = default;
    StateInfo(TLabel s, std::vector<std::string> start, std::vector<std::string> update,
              std::vector<std::string> stop)
        : state(s),
          onStart(std::move(start)),
          onUpdate(std::move(update)),
          onStop(std::move(stop)) {}

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("state", &StateInfo::state);
        f.Field("onStart", &StateInfo::onStart);
        f.Field("onUpdate", &StateInfo::onUpdate);
        f.Field("onStop", &StateInfo::onStop);
    }
};

}  // namespace game
