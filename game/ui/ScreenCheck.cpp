/*
 * Walks the JSON of the screen templates and reports names in it that lead nowhere. Run builds one
 * Checker, which first gathers the known sprites and sounds, then feeds it each resource of Files;
 * File goes through the templates, Node descends the object tree and Component applies the rules
 * for a component's type. Findings are appended to the caller's list and do not stop the walk, so
 * one run shows as many problems as it can. The icons of the frog and weapon catalogues are
 * checked last, apart from the templates.
 */
#include "game/ui/ScreenCheck.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/SpriteManager.h"
#include "game/match/ItemID.h"
#include "game/profile/FrogDataManager.h"
#include "game/profile/WeaponDataManager.h"
#include "game/services/AdCardView.h"
#include "game/ui/ItemCellView.h"
#include "game/ui/ItemIcon.h"
#include "game/ui/MapCellView.h"
#include "game/ui/MenuScene.h"
#include "game/ui/PopupSelectFrog.h"
#include "game/ui/PopupSelectMap.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/ScreenBuilder.h"

namespace game {

namespace {

using nlohmann::json;

// Copies T's own static name array, so the check follows the list the component declares.
// T::kObjectCount must match the length of T::kObjects, since it sets where the copy ends.
template <class T>
std::vector<std::string> ObjectsOf() {
    return std::vector<std::string>(T::kObjects, T::kObjects + T::kObjectCount);
}

// Names a component finds below its object, by its type.
std::vector<std::string> NamesFoundBy(const std::string& type) {
    if (type == "MenuScene") return ObjectsOf<MenuScene>();
    if (type == "PopupSetting") return ObjectsOf<PopupSetting>();
    if (type == "PopupNotice") return {"txtTitle", "txtNotice"};
    if (type == "PopupSelectFrog") return ObjectsOf<PopupSelectFrog>();
    if (type == "PopupSelectMap") return ObjectsOf<PopupSelectMap>();
    if (type == "MapCellView") return ObjectsOf<MapCellView>();
    if (type == "FrogCellView" || type == "WeaponCellView") return ObjectsOf<ItemCellView>();
    if (type == "AdCardView") return ObjectsOf<AdCardView>();
    if (type == "Loader")
        return {"img_LoadingBar", "txt_LoadingPercent", "btn_Next",
                "gr_under",       "img_Overlay",        "img_bg"};
    return {};
}

// "Icon/Frog_Blue": the frontend renders it from the item's model.
bool IsItemIcon(const std::string& sprite) {
    // Having the prefix is not enough: what follows it must also be a known item name, so a
    // misspelt item is still reported as a missing sprite.
    const std::string_view prefix = engine::Image::kIconPrefix;
    if (sprite.rfind(prefix, 0) != 0) return false;
    return ItemIDFromName(std::string_view(sprite).substr(prefix.size())).has_value();
}

// Matches by the start of the type name, so derived popups are covered without being listed.
// Another type that starts with "Popup" passes too, which matters only if it has an openSound or
// btnClose field.
bool IsPopup(const std::string& type) {
    return type == "Popup" || type.rfind("Popup", 0) == 0;
}

// Holds the known names and the place now being checked. Error builds its line from file_ and
// template_, so File has to set both before Node is called. The error list belongs to the caller
// and must outlive the checker.
class Checker {
  public:
    // Sprites come from two sources, the sprite catalogue with its alternatives and the asset
    // list; sounds come from the asset list alone. If that list cannot be read, the sound set
    // stays empty and each named open sound is reported later as well.
    explicit Checker(std::vector<std::string>& errors) : errors_(errors) {
        for (const ItemSprite& s : SpriteManager::Instance().itemSprites) {
            sprites_.insert(s.sprite);
            for (const std::string& o : s.others) sprites_.insert(o);
        }
        const auto assets = engine::Resources::LoadJson(ScreenCheck::kAssets);
        if (!assets || !assets->is_object()) {
            errors_.push_back(std::string(ScreenCheck::kAssets) + ": cannot be read");
            return;
        }
        // The second letter tells the keys apart: 'p' in "sprites", 'o' in "sounds".
        for (const char* key : {"sprites", "sounds"})
            if (assets->contains(key) && (*assets)[key].is_array())
                for (const json& name : (*assets)[key])
                    if (name.is_string())
                        (key[1] == 'p' ? sprites_ : sounds_).insert(name.get<std::string>());
    }

    void File(const std::string& resource) {
        const auto doc = engine::Resources::LoadJson(resource);
        // Set before the document is tested, so that the message about an unreadable file names
        // the right one.
        file_ = resource + ".json";
        if (!doc || !doc->contains("templates") || !(*doc)["templates"].is_array()) {
            errors_.push_back(file_ + ": cannot be read as templates");
            return;
        }
        for (const json& t : (*doc)["templates"]) {
            // A template without a name is passed over, as its problems could not be attributed to
            // anything.
            if (!t.is_object() || !t.contains("name")) continue;
            template_ = t["name"].get<std::string>();
            Node(t, template_);
            // The game scene's own buttons are looked up by the scene, not by a component.
            if (template_ == kGameSceneUI) Require(t, template_, "GameScene", "btnSetting");
        }
    }

  private:
    static constexpr const char* kGameSceneUI = "GameSceneUI";

    void Error(const std::string& path, const std::string& component, const std::string& field,
               const std::string& why) {
        errors_.push_back(file_ + ": template \"" + template_ + "\": " + path + ": component " +
                          component + " field \"" + field + "\": " + why);
    }

    // Depth-first search that starts with the node itself, so a component may name its own object.
    // With duplicate names the first one met in document order is returned.
    static const json* Below(const json& node, const std::string& name) {
        if (node.value("name", "") == name) return &node;
        if (node.contains("children"))
            for (const json& c : node["children"])
                if (const json* hit = Below(c, name)) return hit;
        return nullptr;
    }
    // Follows a path one child level at a time, starting at the node's children, so the node's own
    // name is not part of the path. For "A/B" the first slash is at 1, which gives part "A" and
    // start 2; the next search finds no slash, part is "B" and the loop ends there. Among siblings
    // of the same name the last one is taken.
    static const json* AtPath(const json& node, const std::string& path) {
        const json* at = &node;
        std::size_t start = 0;
        while (start <= path.size()) {
            const std::size_t slash = path.find('/', start);
            const std::string part = path.substr(start, slash - start);
            const json* next = nullptr;
            if (at->contains("children"))
                for (const json& c : (*at)["children"])
                    if (c.value("name", "") == part) next = &c;
            if (next == nullptr) return nullptr;
            at = next;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return at;
    }
    // A plain name is searched at any depth, while a name with a slash is an exact path from the
    // node.
    static const json* Find(const json& node, const std::string& name) {
        return name.find('/') == std::string::npos ? Below(node, name) : AtPath(node, name);
    }

    void Require(const json& node, const std::string& path, const std::string& component,
                 const std::string& name) {
        if (Find(node, name) == nullptr)
            Error(path, component, name, "no object named \"" + name + "\" below it");
    }

    // The path is built up only for messages, with "?" for a nameless child; lookups use the node
    // itself. Components are checked against the object that carries them, because their names are
    // resolved below that object.
    void Node(const json& node, const std::string& path) {
        if (node.contains("components") && node["components"].is_array())
            for (const json& c : node["components"]) Component(node, path, c);
        if (node.contains("children") && node["children"].is_array())
            for (const json& child : node["children"])
                if (child.is_object())
                    Node(child, path + "/" + child.value("name", std::string("?")));
    }

    void Component(const json& node, const std::string& path, const json& c) {
        if (!c.is_object()) return;
        const std::string type = c.value("type", "");
        if (type == "Image" && c.contains("sprite") && c["sprite"].is_string()) {
            const std::string sprite = c["sprite"].get<std::string>();
            // Four kinds of sprite pass: an empty one, a listed one, a name under "Flags/", which
            // is accepted without a lookup, and a valid item icon.
            if (!sprite.empty() && !sprites_.contains(sprite) && sprite.rfind("Flags/", 0) != 0 &&
                !IsItemIcon(sprite))
                Error(path, type, "sprite", "no sprite named \"" + sprite + "\"");
        }
        // Both fields are optional, and an empty string counts as not set, so neither case is an
        // error.
        if (IsPopup(type)) {
            if (c.contains("openSound") && c["openSound"].is_string()) {
                const std::string sound = c["openSound"].get<std::string>();
                if (!sound.empty() && !sounds_.contains(sound))
                    Error(path, type, "openSound", "no sound named \"" + sound + "\"");
            }
            if (c.contains("btnClose") && c["btnClose"].is_string() &&
                !c["btnClose"].get<std::string>().empty() &&
                Find(node, c["btnClose"].get<std::string>()) == nullptr)
                Error(path, type, "btnClose",
                      "no object named \"" + c["btnClose"].get<std::string>() + "\" below it");
        }
        // Theme entries are always taken as paths, unlike btnClose: a single word here must name a
        // direct child, and an object of that name deeper down does not satisfy it.
        if (type == "UI_Theme" && c.contains("themeItems") && c["themeItems"].is_array())
            for (const json& items : c["themeItems"])
                if (items.contains("objLst") && items["objLst"].is_array())
                    for (const json& p : items["objLst"])
                        if (p.is_string() && AtPath(node, p.get<std::string>()) == nullptr)
                            Error(path, type, "objLst",
                                  "no object at \"" + p.get<std::string>() + "\" below it");
        if (type == "ImageFillSetter" && c.contains("imageTarget") &&
            c["imageTarget"].is_string()) {
            const std::string target = c["imageTarget"].get<std::string>();
            if (!target.empty() && Find(node, target) == nullptr)
                Error(path, type, "imageTarget", "no object named \"" + target + "\" below it");
        }
        // These names stand in the components' code and not in the template, so they are required
        // even when the component's JSON has no other fields.
        for (const std::string& name : NamesFoundBy(type)) Require(node, path, type, name);
    }

    std::vector<std::string>& errors_;
    std::set<std::string> sprites_;
    std::set<std::string> sounds_;
    std::string file_;
    std::string template_;
};

}  // namespace

// Paths are given without an extension, since File adds ".json" for its messages.
const std::vector<std::string>& ScreenCheck::Files() {
    static const std::vector<std::string> files = {ScreenBuilder::kScreens, "Templates/Popups",
                                                   "Templates/PopupsCollection", "Misc/UILoader",
                                                   AdCardView::kResourcePath};
    return files;
}

// The checker keeps a reference to the same list that CheckCatalogueIcons appends to, so the lines
// stay in the order of the checks.
void ScreenCheck::Run(std::vector<std::string>& errors) {
    Checker checker(errors);
    for (const std::string& file : Files()) checker.File(file);
    CheckCatalogueIcons(errors);
}

// Goes through both catalogues with one shared test; the file argument only serves the message.
void ScreenCheck::CheckCatalogueIcons(std::vector<std::string>& errors) {
    auto check = [&errors](const char* file, ItemID id) {
        if (ItemIcon::Has(id)) return;
        // An id without a name is printed as its number, so the line still identifies the item.
        const auto name = ItemIDName(id);
        errors.push_back(std::string(file) + ".json: item \"" +
                         (name ? std::string(*name) : std::to_string(static_cast<int>(id))) +
                         "\" has no icon in " + std::string(SpriteManager::kResourcePath) +
                         ".json; its cells show the placeholder");
    };
    for (const CharactorData_SO& frog : FrogDataManager::Instance().frogDatas)
        check("PlayerData/FrogDataManager", frog.frogID);
    for (const WeaponData& weapon : WeaponDataManager::Instance().weaponDatas)
        check("PlayerData/WeaponDataManager", weapon.id);
}

}  // namespace game
