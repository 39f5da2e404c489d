/*
 * Keeps a list of object templates, indexes it by name and makes copies from it. Registry files
 * and AddEntry append to cItems and clear the initialized flag; Initialize rebuilds the name
 * index, content, from that list. The static lookups go through Ready, which takes the main
 * instance and has it initialised first, so they give null when there is no main instance. GetItem
 * places plain copies, while Emit picks a template by component type and also records the copy
 * with ILiveContent.
 */
#include "game/foundation/Content.h"

#include <algorithm>
#include <clocale>
#include <locale>

#include "engine/core/ComponentType.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateLibrary.h"

namespace game {

PB_COMPONENT(Content);

void Content::StartRuntime() {
    // Number and date texts must read and write the same on every device.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}

namespace {
// Before anything else of the program runs.
const bool runtimeStarted = [] {
    Content::StartRuntime();
    return true;
}();
}  // namespace

// The registry is read before indexing so that its templates are in the first index. A
// ContentError is only logged here, so a duplicate name does not stop the scene from waking.
void Content::Awake() {
    if (!registry.empty()) LoadRegistry(registry);
    try {
        Initialize();
    } catch (const ContentError& e) {
        // Lookups retry the initialisation and raise the error to their callers.
        engine::Log::Error(std::string("Content: ") + e.what());
    }
}

void Content::Initialize() {
    // Entries whose template is gone are dropped first, because the loop below dereferences each
    // one.
    std::erase_if(cItems, [](const Item& entry) { return !entry.item; });
    content.clear();
    for (const Item& entry : cItems) {
        engine::GameObject* templ = entry.item.Get();
        // Names must be unique. On a clash the half-built index is emptied and initialized is not
        // set, so no lookup works from a partial index.
        if (!content.emplace(templ->name(), templ).second) {
            content.clear();
            throw ContentError("Content manager already contains a template named \"" +
                               templ->name() + "\"");
        }
    }
    initialized = true;
}

void Content::AddEntry(engine::GameObject* templ, std::string path) {
    cItems.push_back({templ, std::move(path)});
    initialized = false;
}

// Returns false with nothing changed when the file cannot be read or parsed. Later faults are
// logged and skip just the entry or template concerned: with one bad name among three, the other
// two are still added and the result is false.
bool Content::LoadRegistry(std::string_view resourcePath) {
    const std::string label = engine::Resources::PathOf(resourcePath).string();
    auto json = engine::Resources::LoadSharedJson(resourcePath);
    if (!json) {
        engine::Log::Error("Content: cannot read the registry file " + label);
        return false;
    }
    ContentRegistryFile file;
    try {
        engine::FromJsonValue(*json, file);
    } catch (const engine::JsonValueError& e) {
        engine::Log::Error("Content: " + label + ": " + e.what());
        return false;
    }

    bool clean = true;
    auto fault = [&](const std::string& line) {
        engine::Log::Error("Content: " + label + ": " + line);
        clean = false;
    };
    for (std::size_t i = 0; i < file.files.size(); ++i) {
        const ContentRegistryFileEntry& f = file.files[i];
        if (f.file.empty()) {
            fault(ContentRegistryFile::EntryName(i, f) + ": the entry names no \"file\"");
            continue;
        }
        // A file already loaded (by an earlier entry or an earlier scene) is not read again.
        const std::vector<std::string> loaded = engine::TemplateLibrary::Files();
        // Names come from one of three places: the entry's own list, else the templates just
        // loaded, else, for a file loaded earlier, its JSON.
        std::vector<std::string> names = f.templates;
        bool named = !names.empty();
        if (std::find(loaded.begin(), loaded.end(), f.file) == loaded.end()) {
            auto result = engine::TemplateLibrary::Load(f.file);
            if (!result.ok()) {
                fault(result.error);
                continue;
            }
            if (!named)
                for (const engine::GameObject* t : result.templates) names.push_back(t->name());
            named = true;
        }
        if (!named) {
            // Every template of the file, in file order.
            auto doc = engine::Resources::LoadSharedJson(f.file);
            if (doc && doc->contains("templates") && (*doc)["templates"].is_array())
                for (const auto& t : (*doc)["templates"])
                    if (t.is_object() && t.contains("name") && t["name"].is_string())
                        names.push_back(t["name"].get<std::string>());
        }
        for (const std::string& name : names) {
            engine::GameObject* templ = engine::TemplateLibrary::Find(name);
            if (templ == nullptr) {
                fault("template \"" + name + "\" of " + f.file + " is not loaded");
                continue;
            }
            // Checked by name against the whole list, including entries added by earlier files,
            // since a second one would make Initialize throw.
            const bool listed = std::any_of(cItems.begin(), cItems.end(), [&](const Item& e) {
                return e.item && e.item->name() == name;
            });
            if (listed) {
                fault("template \"" + name + "\" is listed twice");
                continue;
            }
            cItems.push_back({templ, f.path});
        }
    }
    for (const TreeFolder& folder : file.categories) categories.push_back(folder);
    // Symbols are merged without repeats, whereas the categories above are appended as they come.
    for (const std::string& symbol : file.SDSymbols)
        if (std::find(SDSymbols.begin(), SDSymbols.end(), symbol) == SDSymbols.end())
            SDSymbols.push_back(symbol);
    // The index no longer matches cItems, so it has to be rebuilt before the next lookup.
    initialized = false;
    return clean;
}

engine::GameObject* Content::Spawn(const engine::GameObject& templ) {
    // Hands over to the main instance; there m equals this, so the forwarding ends after one step.
    if (Content* m = main(); m != nullptr && m != this) return m->Spawn(templ);
    return engine::GameObject::Instantiate(templ);
}

Content* Content::Ready() {
    Content* m = main();
    if (m == nullptr) return nullptr;
    m->EnsureInitialized();
    return m;
}

engine::GameObject* Content::Find(std::string_view name) const {
    auto it = content.find(name);
    return it == content.end() ? nullptr : it->second.Get();
}

// Matches by identity, not by name: a copy made from a template gives null even if it bears the
// same name.
engine::GameObject* Content::Registered(const engine::GameObject* object) const {
    if (object == nullptr) return nullptr;
    for (const Item& entry : cItems)
        if (entry.item.Get() == object) return entry.item.Get();
    return nullptr;
}

engine::GameObject* Content::GetPrefab(std::string_view name) {
    Content* m = Ready();
    return m ? m->Find(name) : nullptr;
}

engine::GameObject* Content::GetItem(std::string_view name) {
    engine::GameObject* templ = GetPrefab(name);
    return templ ? engine::GameObject::Instantiate(*templ) : nullptr;
}

engine::GameObject* Content::GetItem(std::string_view name, const engine::Vec3& position) {
    engine::GameObject* copy = GetItem(name);
    if (copy) copy->transform().setPosition(position);
    return copy;
}

engine::GameObject* Content::GetItem(std::string_view name, const engine::Vec3& position,
                                     const engine::Quat& rotation) {
    engine::GameObject* copy = GetItem(name, position);
    if (copy) copy->transform().setRotation(rotation);
    return copy;
}

// Without a name, the first entry in list order whose template has the wanted component is used.
// An unknown name or an incomplete refType throws, while finding no match returns null.
ILiveContent* Content::Emit(const RefType& refType, std::optional<std::string_view> name) {
    Content* m = Ready();
    if (m == nullptr) return nullptr;
    if (name && m->Find(*name) == nullptr) throw ContentError(ContentError::kWrongName);
    if (!refType.live || !refType.find) throw ContentError(ContentError::kWrongRefType);
    for (const Item& entry : m->cItems) {
        engine::GameObject* templ = entry.item.Get();
        if (templ == nullptr || (name && templ->name() != *name)) continue;
        // Tested on the template, so no copy is made of one that lacks the component.
        if (refType.find(*templ) == nullptr) continue;
        engine::GameObject* obj = m->Spawn(*templ);
        if (obj == nullptr) return nullptr;
        auto* clone = dynamic_cast<ILiveContent*>(refType.find(*obj));
        if (clone == nullptr) {
            // The copy is of no use without an ILiveContent, so it is destroyed rather than left
            // in the scene.
            engine::GameObject::Destroy(obj);
            return nullptr;
        }
        const std::string& cloneName = name ? std::string(*name) : templ->name();
        if (obj->name() != cloneName) obj->setName(cloneName);
        // Set before Add, so the clone already knows its template when it is registered.
        clone->setOriginal(templ);
        ILiveContent::Add(clone);
        return clone;
    }
    return nullptr;
}

}  // namespace game
