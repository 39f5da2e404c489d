#pragma once
// Objects of a screen found by name. Screens are content: a scene component or a popup
// knows its buttons and labels by the names their layout gives them, and the scripted
// driver presses and reads them by the same names.
#include <string_view>

#include "engine/core/GameObject.h"

namespace game {

class UiLookup {
  public:
    // The first object named `name` below `root` (root included), depth first, inactive
    // ones too; a name with '/' is a path from `root`, or else from the first object below
    // named like its first part ("Cell_Frog_Blob/btnChoose"; "Cell_Frog_Blob/txtMedalRequire"
    // finds that name anywhere below the cell).
    static engine::GameObject* Find(const engine::GameObject& root, std::string_view name);
    // The same over every root of the active and the kept scenes; active objects are
    // preferred over inactive ones of the same name.
    static engine::GameObject* FindInScenes(std::string_view name);

    template <class T>
    static T* FindComponent(const engine::GameObject& root, std::string_view name) {
        engine::GameObject* o = Find(root, name);
        return o ? o->GetComponent<T>() : nullptr;
    }
};

}  // namespace game
