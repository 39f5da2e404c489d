#pragma once
// The scene's registry of templates. Everything the game creates while it runs is emitted
// from a template registered here, and ended with Kill(). Templates are found by name, by
// the component type they carry (with an optional condition), or, for game items, by
// ItemID (ContentPoolable). All lookups are static and act on `main`, the registry of the
// scene; without one they return nothing.
//
// Emission order, for every emit: Spawn (pool spawn hook) -> clone named after its
// template, `original` set -> Initialize() -> listed in ILiveContent::all.
//
// Programming errors (a wrong name, a wrong reference, a wrong type) raise ContentError;
// nothing is created then.
//
// A scene gets its registry with
//   GameObject::Create("Content")->AddComponent<ContentPoolable>()->LoadRegistry("Content");
// or from a template whose ContentPoolable sets "registry": "Content" (read on Awake).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/foundation/ContentError.h"
#include "game/foundation/ContentRegistryFile.h"
#include "game/foundation/ILiveContent.h"
#include "game/foundation/Singleton.h"

namespace game {

class Content : public VorluneAssistant<Content> {
  public:
    // One registered template and the editor folder it is shown in.
    struct Item {
        engine::Weak<engine::GameObject> item;
        std::string path;
    };

    // A live-object type named at run time, for Emit(refType, name).
    struct RefType {
        std::string name;
        bool live = false;  // derives from ILiveContent
        std::function<engine::Component*(const engine::GameObject&)> find;

        template <class T>
        static RefType Of(std::string name = typeid(T).name()) {
            return {std::move(name), std::is_base_of_v<ILiveContent, T>,
                    [](const engine::GameObject& o) -> engine::Component* {
                        return o.GetComponent<T>();
                    }};
        }
    };

    // ---- fields
    std::vector<Item> cItems;            // in entry order
    std::vector<TreeFolder> categories;  // editor only
    std::map<std::string, engine::Weak<engine::GameObject>, std::less<>> content;
    std::vector<std::string> SDSymbols;  // feature symbols SDSMask tests against
    bool initialized = false;
    std::string registry;  // resource path of the registry file read on Awake; empty: none

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("registry", &Content::registry);
        f.Field("SDSymbols", &Content::SDSymbols);
        f.Field("categories", &Content::categories);
    }

    // Sets the invariant culture for the whole program (run once at start-up).
    static void StartRuntime();

    void Awake() override;

    // Drops entries whose template is missing and builds `content` by name. Two entries of
    // the same name raise ContentError.
    void Initialize();
    // Appends the entries of a registry file (see ContentRegistryFile). Faults are logged
    // with the file and skipped; false when anything was skipped.
    bool LoadRegistry(std::string_view resourcePath);
    // Appends one entry (scene code and tests); `content` is rebuilt on the next lookup.
    void AddEntry(engine::GameObject* templ, std::string path = {});

    // The creation step of every emission. A plain registry copies the template.
    virtual engine::GameObject* Spawn(const engine::GameObject& templ);

    // ---- lookups
    static engine::GameObject* GetPrefab(std::string_view name);

    template <class T>
    static std::vector<T*> GetPrefabList(const std::function<bool(T*)>& condition = {}) {
        std::vector<T*> out;
        Content* m = Ready();
        if (m == nullptr) return out;
        for (const Item& entry : m->cItems)
            if (T* t = Match<T>(entry, condition)) out.push_back(t);
        return out;
    }
    template <class T>
    static T* GetPrefab(const std::function<bool(T*)>& condition = {}) {
        Content* m = Ready();
        if (m == nullptr) return nullptr;
        for (const Item& entry : m->cItems)
            if (T* t = Match<T>(entry, condition)) return t;
        return nullptr;
    }

    // Plain copies of a named template, not registered as live objects; nothing for an
    // unregistered name.
    static engine::GameObject* GetItem(std::string_view name);
    static engine::GameObject* GetItem(std::string_view name, const engine::Vec3& position);
    static engine::GameObject* GetItem(std::string_view name, const engine::Vec3& position,
                                       const engine::Quat& rotation);
    template <class T>
    static T* GetItem(std::string_view name) {
        engine::GameObject* copy = GetItem(name);
        if (copy == nullptr) return nullptr;
        T* t = copy->GetComponent<T>();
        if (t == nullptr) {
            engine::Log::Error("Content: template \"" + std::string(name) +
                               "\" has no component of the requested type");
            engine::GameObject::Destroy(copy);
        }
        return t;
    }

    // ---- emission
    // From a registered template, from a live object's template, or (no reference) from
    // the first registered template that carries an L.
    template <class L = ILiveContent>
    static L* Emit(const engine::Component* reference = nullptr) {
        static_assert(std::is_base_of_v<ILiveContent, L>, "L must be a live-object type");
        Content* m = Ready();
        if (m == nullptr) return nullptr;
        engine::GameObject* templ = nullptr;
        if (reference == nullptr) {
            L* first = GetPrefab<L>();
            if (first == nullptr) return nullptr;
            templ = first->gameObject();
        } else if (auto* live = dynamic_cast<const ILiveContent*>(reference);
                   live != nullptr && live->original() != nullptr) {
            templ = live->original();
        } else {
            templ = m->Registered(reference->gameObject());
            if (templ == nullptr) throw ContentError(ContentError::kWrongReference);
        }
        engine::GameObject* obj = m->Spawn(*templ);
        return Register<L>(obj, *templ, templ->name());
    }

    // A plain copy of the named template (never pooled).
    template <class L = ILiveContent>
    static L* Emit(std::string_view name) {
        static_assert(std::is_base_of_v<ILiveContent, L>, "L must be a live-object type");
        Content* m = Ready();
        if (m == nullptr) return nullptr;
        engine::GameObject* templ = m->Find(name);
        if (templ == nullptr) throw ContentError(ContentError::kWrongName);
        L* clone = GetItem<L>(name);
        if (clone == nullptr) return nullptr;
        return Register<L>(clone->gameObject(), *templ, name);
    }

    // The first registered template named `name` (any name when none is given) that
    // carries a refType component.
    static ILiveContent* Emit(const RefType& refType,
                              std::optional<std::string_view> name = std::nullopt);

  protected:
    // main, initialised; nothing when there is no registry.
    static Content* Ready();
    void EnsureInitialized() {
        if (!initialized) Initialize();
    }
    // The registered template under this name, or nothing.
    engine::GameObject* Find(std::string_view name) const;
    // The object itself when it is a registered template, else nothing.
    engine::GameObject* Registered(const engine::GameObject* object) const;

    template <class T>
    static T* Match(const Item& entry, const std::function<bool(T*)>& condition) {
        engine::GameObject* templ = entry.item.Get();
        if (templ == nullptr) return nullptr;
        T* t = templ->GetComponent<T>();
        if (t == nullptr || (condition && !condition(t))) return nullptr;
        return t;
    }

    template <class L>
    static L* Register(engine::GameObject* obj, engine::GameObject& templ, std::string_view name) {
        if (obj == nullptr) return nullptr;
        L* clone = obj->GetComponent<L>();
        if (clone == nullptr) {
            engine::Log::Error("Content: template \"" + templ.name() +
                               "\" has no component of the requested type");
            engine::GameObject::Destroy(obj);
            return nullptr;
        }
        // A reused clone already has the name; renaming it would allocate on every emit.
        if (obj->name() != name) obj->setName(std::string(name));
        clone->setOriginal(&templ);
        ILiveContent::Add(clone);
        return clone;
    }
};

}  // namespace game
