#pragma once
// Templates described in JSON under content/, built into sleeping objects of the
// template scene and found by name. A template file:
//   {"templates": [
//     {"name": "Fly", "tag": "Food", "layer": 3, "active": true,
//      "position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1],
//      "components": [{"type": "FoodItem", "point": 5, "foodType": "Bug"}],
//      "children": [{"name": "Body", "components": [...], "children": [...]}]}
//   ]}
// Every component type and field must be known (ComponentType); a wrong one fails the
// file with one line naming the file, the template, the component, the field and what
// was expected.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

class TemplateLibrary {
  public:
    struct LoadResult {
        std::vector<GameObject*> templates;  // in file order
        std::string error;                   // empty on success
        bool ok() const { return error.empty(); }
    };

    // Loads every template of a resource path ("Templates/Foods"). A file that fails adds
    // nothing. Names must be unique across the library.
    static LoadResult Load(std::string_view resourcePath);
    // Builds templates from JSON already read (label names the source in errors).
    static LoadResult LoadJson(const nlohmann::json& doc, const std::string& label);

    static GameObject* Find(std::string_view name);
    // The templates still present, in loading order.
    static std::vector<GameObject*> All();
    static std::vector<std::string> Files() { return files_; }
    // Destroys every template and forgets them. Engine::Reset calls it before the template
    // scene goes; the library only holds weak references, so a template destroyed some
    // other way is merely found missing.
    static void Clear();

  private:
    // Copies every prototype into the template scene (false, copying nothing, when one is
    // gone or its name is taken).
    static bool CopyPrototypes(const std::vector<Weak<GameObject>>& prototypes,
                               std::vector<GameObject*>& out);
    static inline std::map<std::string, Weak<GameObject>, std::less<>> byName_;
    static inline std::vector<Weak<GameObject>> order_;
    static inline std::vector<std::string> files_;
};

}  // namespace engine
