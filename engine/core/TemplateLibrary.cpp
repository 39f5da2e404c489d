/*
 * Turns JSON descriptions into object trees in the template scene and registers their roots by
 * name. Load reads and parses a file, then either copies prototypes kept from an earlier load of
 * the same parsed document or hands the document to LoadJson. LoadJson creates one root per entry
 * and lets BuildObject fill it, which calls BuildComponents and then itself for the children.
 * Failures travel as exceptions up to LoadJson, which destroys what it built and returns the
 * message in LoadResult::error. The prototype cache is separate from the library's own lists, so
 * Clear leaves it filled.
 */
#include "engine/core/TemplateLibrary.h"

#include <stdexcept>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Thrown with a message that already names the source and the place in it, so LoadJson can pass
// what() on unchanged.
class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// BuildObject rejects a key that is not listed here, so a new key must be added to this list as
// well as read there.
const std::vector<std::string> kObjectKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};

// An absent key leaves out untouched, so the caller's initial value is the default. A key that is
// present must convert, and a failure is rethrown with the object's path and the key in front.
template <class T>
void ReadOptional(const nlohmann::json& obj, const char* key, T& out, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    try {
        FromJsonValue(*it, out);
    } catch (const JsonValueError& e) {
        throw ContentError(where + ": \"" + key + "\": " + e.what());
    }
}

// Creates the components in array order and fills their fields through the field table of their
// type. The first wrong entry throws, which abandons the whole load.
void BuildComponents(GameObject& obj, const nlohmann::json& list, const std::string& where) {
    if (!list.is_array())
        throw ContentError(where + ": \"components\": expected an array, got " +
                           JsonTypeName(list));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& desc = list[i];
        if (!desc.is_object())
            throw ContentError(where + ": components[" + std::to_string(i) +
                               "]: expected an object");
        auto typeIt = desc.find("type");
        if (typeIt == desc.end() || !typeIt->is_string())
            throw ContentError(where + ": components[" + std::to_string(i) +
                               "]: expected \"type\" with a component name");
        const std::string typeName = typeIt->get<std::string>();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        // A registered type without a create function is reported as unknown too, as there is
        // nothing to make an instance with.
        if (type == nullptr || !type->create)
            throw ContentError(where + ": unknown component \"" + typeName + "\"");
        std::unique_ptr<Component> c = type->create();
        for (auto it = desc.begin(); it != desc.end(); ++it) {
            // "type" was used above and "enabled" belongs to the component itself, so both are
            // handled before the field lookup. A declared field with either name could not be set
            // from JSON.
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                if (!it->is_boolean())
                    throw ContentError(where + ": component " + typeName +
                                       " field \"enabled\": expected a boolean");
                c->setEnabled(it->get<bool>());
                continue;
            }
            const FieldInfo* field = type->FindField(it.key());
            if (field == nullptr)
                throw ContentError(where + ": component " + typeName + " has no field \"" +
                                   it.key() + "\"");
            try {
                field->read(*c, *it);
            } catch (const JsonValueError& e) {
                // Joins the field name to the place inside its value: for a field "points", a
                // place "[2]" gives "points[2]" and a place "x" gives "points.x".
                const std::string path =
                    e.where().empty()
                        ? it.key()
                        : (e.where()[0] == '[' ? it.key() + e.where() : it.key() + "." + e.where());
                throw ContentError(where + ": component " + typeName + " field \"" + path +
                                   "\": expected " + e.expected());
            }
        }
        // Attached only once the fields are set, so the object receives a filled component. If a
        // field throws, c still owns the component and frees it.
        obj.AddComponentPtr(std::move(c));
    }
}

// Applies one description to an object that already exists. The caller must have checked that desc
// is an object and have used its "name". Unknown keys are refused first, before anything on the
// object changes.
void BuildObject(GameObject& obj, const nlohmann::json& desc, const std::string& where) {
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        bool known = false;
        for (const auto& k : kObjectKeys) known = known || k == it.key();
        if (!known) throw ContentError(where + ": unknown key \"" + it.key() + "\"");
    }
    // The defaults for absent keys: the tag the object was created with, layer 0, active, and a
    // transform at rest. The values are all read before the first setter runs.
    std::string tag = obj.tag();
    int layer = 0;
    bool active = true;
    Vec3 position(0), scale(1);
    Vec3 rotation(0);
    ReadOptional(desc, "tag", tag, where);
    ReadOptional(desc, "layer", layer, where);
    ReadOptional(desc, "active", active, where);
    ReadOptional(desc, "position", position, where);
    ReadOptional(desc, "rotation", rotation, where);
    ReadOptional(desc, "scale", scale, where);
    obj.setTag(tag);
    obj.setLayer(layer);
    obj.transform().setLocalPosition(position);
    obj.transform().setLocalEulerAngles(rotation);
    obj.transform().setLocalScale(scale);
    // Comes before the components and children are added, so they join an object that already has
    // its described active state.
    obj.SetActive(active);
    if (auto it = desc.find("components"); it != desc.end()) BuildComponents(obj, *it, where);
    if (auto it = desc.find("children"); it != desc.end()) {
        if (!it->is_array()) throw ContentError(where + ": \"children\": expected an array");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const auto& childDesc = (*it)[i];
            if (!childDesc.is_object())
                throw ContentError(where + ": children[" + std::to_string(i) +
                                   "]: expected an object");
            // A child without a name is called after its index, such as "child1". The name also
            // extends the error path, as in template "Fly"/child1.
            std::string childName = "child" + std::to_string(i);
            ReadOptional(childDesc, "name", childName, where);
            // The child is owned by obj from the start, so destroying the template's root after a
            // later error removes it as well.
            GameObject* child = GameObject::CreateChild(childName, obj.transform());
            BuildObject(*child, childDesc, where + "/" + childName);
        }
    }
}

// Templates built from a file before, kept asleep in a scene of their own that no reset of
// the engine touches. Loading the same parsed text again copies them (the declared fields
// and the hierarchy, what building from the JSON gives) instead of reading the JSON.
struct Prototypes {
    // The document the prototypes were built from, compared by pointer. Holding it here keeps its
    // address from being reused by another document, which would then look like a match. Null
    // means there is nothing to copy.
    std::shared_ptr<const nlohmann::json> doc;
    std::vector<Weak<GameObject>> objects;
};

Scene& PrototypeScene() {
    static Scene* scene = new Scene("Prototypes", false);  // lives as long as the program
    return *scene;
}

std::map<std::string, Prototypes, std::less<>>& PrototypeCache() {
    static std::map<std::string, Prototypes, std::less<>> cache;
    return cache;
}

// Leaves the entry empty with a null doc, so a rebuild that fails afterwards cannot make the next
// Load copy from it.
void Forget(Prototypes& p) {
    for (const Weak<GameObject>& o : p.objects)
        if (GameObject* g = o.Get()) GameObject::Destroy(g);
    p.objects.clear();
    p.doc = nullptr;
}

}  // namespace

TemplateLibrary::LoadResult TemplateLibrary::LoadJson(const nlohmann::json& doc,
                                                      const std::string& label) {
    LoadResult result;
    std::vector<GameObject*> built;
    try {
        // contains() must come before the lookup: operator[] on a const JSON object requires the
        // key to exist.
        if (!doc.is_object() || !doc.contains("templates") || !doc["templates"].is_array())
            throw ContentError(label + ": expected an object with a \"templates\" array");
        const auto& list = doc["templates"];
        // Names met in this document. byName_ is filled only after the whole list has been built,
        // so Find alone would miss a duplicate within the same file.
        std::map<std::string, bool> seen;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& desc = list[i];
            if (!desc.is_object() || !desc.contains("name") || !desc["name"].is_string() ||
                desc["name"].get<std::string>().empty())
                throw ContentError(label + ": templates[" + std::to_string(i) +
                                   "]: expected an object with a \"name\"");
            const std::string name = desc["name"].get<std::string>();
            if (Find(name) != nullptr || seen.count(name))
                throw ContentError(label + ": template \"" + name +
                                   "\": a template of this name already exists");
            seen[name] = true;
            GameObject* obj = GameObject::Create(name, &SceneManager::TemplateScene());
            // Recorded before it is filled, so that the catch block also destroys the object whose
            // description failed.
            built.push_back(obj);
            BuildObject(*obj, desc, label + ": template \"" + name + "\"");
        }
    } catch (const std::exception& e) {
        for (GameObject* o : built) GameObject::Destroy(o);
        GameObject::FlushDestroyed();
        result.error = e.what();
        return result;
    }
    // Registration waits until every entry has succeeded, which is what makes a load all or
    // nothing. A name whose old object is gone counts as free, and its stale entry is overwritten
    // here.
    for (GameObject* o : built) {
        byName_[o->name()] = o;
        order_.emplace_back(o);
    }
    result.templates = std::move(built);
    return result;
}

TemplateLibrary::LoadResult TemplateLibrary::Load(std::string_view resourcePath) {
    const std::string label = Resources::PathOf(resourcePath).string();
    LoadResult result;
    auto text = Resources::LoadText(resourcePath);
    if (!text) {
        result.error = label + ": cannot read the file";
        return result;
    }
    std::shared_ptr<const nlohmann::json> doc;
    try {
        doc = Resources::ParseOnce(label, std::move(*text));
    } catch (const nlohmann::json::exception& e) {
        result.error = label + ": not valid JSON: " + e.what();
        return result;
    }
    Prototypes& prototypes = PrototypeCache()[label];
    // Both conditions matter: the same document pointer, and prototypes that can all be copied. A
    // new cache entry has a null doc and so falls through to building.
    if (prototypes.doc == doc && CopyPrototypes(prototypes.objects, result.templates)) {
        files_.push_back(std::string(resourcePath));
        return result;
    }
    // Reached on a first load, a changed document, a lost prototype or a taken name. In the last
    // case LoadJson finds the same clash and reports it as the error.
    Forget(prototypes);
    result = LoadJson(*doc, label);
    if (!result.ok()) return result;
    files_.push_back(std::string(resourcePath));
    // Copied before the caller receives the templates, so later changes to those do not get into
    // the prototypes.
    for (GameObject* t : result.templates)
        prototypes.objects.emplace_back(GameObject::InstantiateIn(*t, PrototypeScene()));
    // Set last, so the entry matches only once its prototype list is complete.
    prototypes.doc = std::move(doc);
    return result;
}

bool TemplateLibrary::CopyPrototypes(const std::vector<Weak<GameObject>>& prototypes,
                                     std::vector<GameObject*>& out) {
    // Checks the whole list before the first copy, so a false return leaves nothing to undo.
    for (const Weak<GameObject>& p : prototypes)
        if (p.Get() == nullptr || Find(p.Get()->name()) != nullptr) return false;
    for (const Weak<GameObject>& p : prototypes) {
        GameObject* copy = GameObject::InstantiateIn(*p.Get(), SceneManager::TemplateScene());
        byName_[copy->name()] = copy;
        order_.emplace_back(copy);
        out.push_back(copy);
    }
    return true;
}

// A name whose object has been destroyed gives nullptr, the same as a name that was not loaded.
GameObject* TemplateLibrary::Find(std::string_view name) {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.Get();
}

std::vector<GameObject*> TemplateLibrary::All() {
    std::vector<GameObject*> out;
    out.reserve(order_.size());
    for (const Weak<GameObject>& t : order_)
        if (GameObject* o = t.Get()) out.push_back(o);
    return out;
}

void TemplateLibrary::Clear() {
    for (const Weak<GameObject>& t : order_)
        if (GameObject* o = t.Get()) GameObject::Destroy(o);
    GameObject::FlushDestroyed();
    byName_.clear();
    order_.clear();
    files_.clear();
}

}  // namespace engine
