#pragma once
// Frog templates bind state actions by name: "CharactorMove.Move_Start" is the public
// operation Move_Start of the frog's CharactorMove component. Each module registers the
// operations it offers, in its .cpp file:
//   PB_STATE_ACTION(CharactorMove, Move_Start);
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class StateActions {
  public:
    using Fn = void (*)(engine::Component&);
    struct Entry {
        std::string typeName;  // component type, as registered with PB_COMPONENT
        Fn fn = nullptr;
        bool (*isType)(const engine::Component&) = nullptr;
    };

    static bool Register(const std::string& name, Entry entry);
    static const Entry* Find(std::string_view name);
    static std::vector<std::string> Names();

  private:
    static std::map<std::string, Entry, std::less<>>& Table();
};

}  // namespace game

#define PB_STATE_ACTION_CAT2(a, b) a##b
#define PB_STATE_ACTION_CAT(a, b) PB_STATE_ACTION_CAT2(a, b)
#define PB_STATE_ACTION(Type, Method)                                                  \
    static const bool PB_STATE_ACTION_CAT(pbStateAction_, __LINE__) =                  \
        ::game::StateActions::Register(                                                \
            #Type "." #Method,                                                         \
            ::game::StateActions::Entry{                                               \
                #Type, [](::engine::Component& c) { static_cast<Type&>(c).Method(); }, \
                [](const ::engine::Component& c) {                                     \
                    return dynamic_cast<const Type*>(&c) != nullptr;                   \
                }})
