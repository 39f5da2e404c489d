/*
 * Checks the game's content directory and collects errors and warnings as lines of text. A Checker
 * reads the tables, loads the registry's templates into the shared template library, inspects them
 * by their components, and then compares maps with their geometry and weapons with their
 * catalogue. Earlier steps fill the lists that later ones read, so the order in Checker's Run
 * matters. The playable-only pass keeps to the tables, the registry and the maps; its errors are
 * remembered per content directory for callers that ask why the game cannot start.
 */
#include "game/match/ContentCheck.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "game/bots/AutoMove.h"
#include "game/bots/EnemyTaskManager.h"
#include "game/bots/RankToBotLevelManager.h"
#include "game/foundation/ContentRegistryFile.h"
#include "game/foundation/Item.h"
#include "game/match/BulletItem.h"
#include "game/match/ItemType.h"
#include "game/match/MapNavMesh_SO.h"
#include "game/match/MapPrefab.h"
#include "game/match/SpecialFood.h"
#include "game/match/WeaponDropFx.h"
#include "game/match/WeaponItem.h"
#include "game/profile/FrogDataManager.h"
#include "game/profile/WeaponData.h"
#include "game/profile/WeaponDataManager.h"
#include "game/ui/ScreenCheck.h"

namespace game {

namespace {

namespace fs = std::filesystem;

// An id without a name is shown as its number, so the message can still point at it.
std::string IdName(ItemID id) {
    const auto name = ItemIDName(id);
    return name ? std::string(*name) : std::to_string(ToInt(id));
}

// One loaded template and where it came from.
struct Source {
    // Where puts this at the head of each message about the template.
    std::string file;     // as the template library names it
    nlohmann::json desc;  // the template's JSON
};

// One pass over the content, used once. maps_ and weapons_ hold raw pointers to objects in the
// template library, so the library must stay loaded until Run returns; the report holds copies and
// can outlive it.
class Checker {
  public:
    ContentCheck::Report report;

    // Everything, or (playableOnly) what the game cannot start without.
    void Run(bool playableOnly) {
        const fs::path dir = engine::Resources::ContentDir();
        if (!fs::is_directory(dir)) {
            Error(dir.string() + ": the content directory does not exist");
            return;
        }
        // Must come before LoadRegistry, which compares the template files found here with the
        // ones the registry lists.
        if (!playableOnly) CheckEveryFileParses();
        // Also gathers the frogs and weapons named by the frog catalogue, which
        // CheckEveryItemHasATemplate needs later.
        CheckTables();
        // Without the registry every item would be reported missing: one line says it.
        if (LoadRegistry(playableOnly)) {
            // The whole library is loaded by now, so a template may refer to another one whatever
            // their order in the registry.
            for (engine::GameObject* templ : engine::TemplateLibrary::All()) {
                if (!playableOnly)
                    CheckTemplate(*templ);
                else if (auto* map = templ->GetComponent<MapPrefab>())
                    CheckMap(*templ, *map);
            }
            if (maps_.empty())
                Error(engine::Resources::PathOf(ContentCheck::kRegistry).string() +
                      ": no registered template is a map (MapPrefab): there is nowhere to play");
            if (!playableOnly) CheckEveryItemHasATemplate();
        }
        // Runs even when the registry failed: there are no maps to go through then, but the list
        // of geometries is still read and its errors are reported.
        CheckMaps(playableOnly);
        if (!playableOnly) ScreenCheck::Run(report.errors);
        report.templateCount = static_cast<int>(engine::TemplateLibrary::All().size());
        // The map is sorted by key, so the kinds come out in alphabetical order.
        for (const auto& [kind, n] : kinds_) report.templatesByKind.emplace_back(kind, n);
    }

  private:
    void Error(std::string line) { report.errors.push_back(std::move(line)); }

    // One line for a file that cannot be read or parsed, however many steps read it.
    void FileError(const std::string& file, const std::string& why) {
        if (badFiles_.insert(file).second) Error(file + ": " + why);
    }
    // A content file's JSON, or nothing (reported once) when it cannot be read or parsed.
    std::optional<nlohmann::json> Read(std::string_view resource) {
        const fs::path file = engine::Resources::PathOf(resource);
        const auto text = engine::ReadWholeFile(file);
        if (!text) {
            FileError(file.string(), "cannot read the file");
            return std::nullopt;
        }
        try {
            return nlohmann::json::parse(*text);
        } catch (const nlohmann::json::exception& e) {
            // Syntax errors and numbers no double can hold (1e400) alike.
            FileError(file.string(), std::string("not valid JSON: ") + e.what());
            return std::nullopt;
        }
    }
    void Warning(std::string line) { report.warnings.push_back(std::move(line)); }

    std::string Where(const engine::GameObject& templ) const {
        // A template with no known source gets "?" in place of its file, so a message can be made
        // for it all the same.
        auto it = sources_.find(templ.name());
        const std::string file = it == sources_.end() ? std::string("?") : it->second.file;
        return file + ": template \"" + templ.name() + "\"";
    }
    std::string Field(const engine::GameObject& templ, const char* component,
                      const char* field) const {
        return Where(templ) + ": component " + component + " field \"" + field + "\": ";
    }

    // The JSON of the first component of that type on the template's root.
    const nlohmann::json* ComponentJson(const engine::GameObject& templ, const char* type) const {
        // Gives null when the template has no known source, no component array or no component of
        // that type. The raw JSON is needed to tell a field that was left out from one that was
        // written with its default value.
        auto it = sources_.find(templ.name());
        if (it == sources_.end()) return nullptr;
        const auto comps = it->second.desc.find("components");
        if (comps == it->second.desc.end() || !comps->is_array()) return nullptr;
        for (const auto& c : *comps)
            if (c.is_object() && c.value("type", "") == type) return &c;
        return nullptr;
    }

    void CheckEveryFileParses() {
        const fs::path dir = engine::Resources::ContentDir();
        std::error_code ec;
        std::vector<fs::path> files;
        for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == ".json")
                files.push_back(it->path());
        // Directory order is not specified; sorting keeps the order of the report the same from
        // one run to the next.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            ++report.fileCount;
            const auto json = Read(file.string());
            if (json && json->is_object() && json->contains("templates")) {
                // Brings the path to the form that registry entries are compared in: relative,
                // without extension, with forward slashes. A file maps/pond.json under the content
                // directory becomes "maps/pond".
                fs::path rel = fs::relative(file, dir);
                rel.replace_extension();
                templateFiles_.insert(rel.generic_string());
            }
        }
    }

    // Gives false when the registry itself cannot be read or converted, which ends the template
    // checks. A bad entry inside it is reported and skipped, and the others still load.
    bool LoadRegistry(bool playableOnly) {
        const std::string label = engine::Resources::PathOf(ContentCheck::kRegistry).string();
        auto json = Read(ContentCheck::kRegistry);
        if (!json) return false;
        ContentRegistryFile registry;
        try {
            engine::FromJsonValue(*json, registry);
        } catch (const engine::JsonValueError& e) {
            Error(label + ": " + e.what());
            return false;
        }
        // The library is shared by the whole program, so templates from an earlier load must not
        // count as registered here.
        engine::TemplateLibrary::Clear();
        std::set<std::string> registered;
        for (std::size_t i = 0; i < registry.files.size(); ++i) {
            const auto& entry = registry.files[i];
            if (entry.file.empty()) {
                Error(label + ": " + ContentRegistryFile::EntryName(i, entry) +
                      ": the entry names no \"file\"");
                continue;
            }
            // Noted before the load, so a file that fails to load is not also reported as missing
            // from the registry.
            registered.insert(entry.file);
            auto result = engine::TemplateLibrary::Load(entry.file);
            if (!result.ok()) {
                // A file already reported as unreadable or not JSON gets no second line; other
                // load errors are still new.
                if (!badFiles_.count(engine::Resources::PathOf(entry.file).string()))
                    Error(result.error);
                continue;
            }
            const std::string file = engine::Resources::PathOf(entry.file).string();
            auto doc = engine::Resources::LoadJson(entry.file);
            // Keyed by template name, for Where and ComponentJson. Should a later file use the
            // same name, its entry replaces the earlier one.
            for (const auto& desc : (*doc)["templates"])
                sources_[desc["name"].get<std::string>()] = Source{file, desc};
            // A listed name has to come from this very file; being known from another registered
            // file is not enough.
            for (const auto& name : entry.templates)
                if (!sources_.count(name) || sources_[name].file != file)
                    Error(label + ": files[" + std::to_string(i) + "].templates: \"" + name +
                          "\" is not a template of " + file);
        }
        for (const auto& file : templateFiles_)
            if (!playableOnly && !registered.count(file))
                Warning(engine::Resources::PathOf(file).string() +
                        ": a template file that the registry does not list");
        return true;
    }

    void Count(const std::string& kind) { ++kinds_[kind]; }

    // The first match decides, so narrower types are asked for before Item: foods and weapons are
    // items too, and would otherwise be counted by their id and miss their own checks.
    void CheckTemplate(engine::GameObject& templ) {
        if (auto* map = templ.GetComponent<MapPrefab>()) return CheckMap(templ, *map);
        if (auto* weapon = templ.GetComponent<WeaponItem>()) return CheckWeapon(templ, *weapon);
        if (auto* food = templ.GetComponent<FoodItem>()) return CheckFood(templ, *food);
        if (auto* bullet = templ.GetComponent<BulletItem>()) return CheckBullet(templ, *bullet);
        if (templ.GetComponent<WeaponDropFx>()) return Count("Effect");
        if (auto* item = templ.GetComponent<Item>()) {
            const int id = ToInt(item->id);
            // Both ranges leave out their upper end: 699 counts as a Crown, 700 as an Effect and
            // 800 as neither.
            if (id >= 700 && id < 800)
                Count("Effect");
            else if (id >= 650 && id < 700)
                Count("Crown");
            else if (ItemType::IsFrog(item->id))
                Count("Skin");
            else if (item->id == ItemID::FrogUI || item->id == ItemID::ItemUI)
                Count("Marker");
            else
                Count("Item");
            return;
        }
        const auto& comps = templ.components();
        // Searching backwards from position 0 is a test for a prefix: "Fx_Spark" matches,
        // "MyFx_Spark" does not.
        if (templ.name().rfind("Fx_", 0) == 0 && templ.GetComponent<ILiveContent>())
            Count("Effect");  // effects named by template, such as a bullet's impact
        else
            Count(comps.empty() ? std::string("Object") : comps.front()->typeName());
    }

    // The first template noted for an item keeps it, and each later one only gets a warning. Foods
    // and weapons are noted while the templates are checked, the other items afterwards in
    // CheckEveryItemHasATemplate.
    void NoteItem(const engine::GameObject& templ, const Item& item) {
        if (!itemTemplates_.count(item.id))
            itemTemplates_[item.id] = templ.name();
        else
            Warning(Where(templ) + ": item " + IdName(item.id) + " is also carried by \"" +
                    itemTemplates_[item.id] + "\", which is the one emitted");
    }

    void CheckFood(engine::GameObject& templ, FoodItem& food) {
        // The lookup by FoodItem finds special foods as well, so the cast tells the two apart.
        const bool special = dynamic_cast<SpecialFood*>(&food) != nullptr;
        const char* type = special ? "SpecialFood" : "FoodItem";
        Count(special ? "SpecialFood" : "Food");
        NoteItem(templ, food);
        const nlohmann::json* json = ComponentJson(templ, type);
        // The JSON is asked first, because the loaded component has some foodType whether or not
        // the file gives one. The chain of else branches leaves at most one line about foodType
        // per template.
        if (json != nullptr && !json->contains("foodType"))
            Error(Field(templ, type, "foodType") +
                  "missing (a food needs its type: Bug, Fruit or Special)");
        else if (special && food.type != FoodType::Special)
            Error(Field(templ, type, "foodType") + "expected Special for a special food");
        else if (!special && food.type == FoodType::Special)
            Error(Field(templ, type, "foodType") +
                  "Special is for SpecialFood templates only (the map never spawns this one)");
        if (!ItemType::IsFood(food.id))
            Error(Field(templ, type, "id") + "expected a food (100 ... 118), got " +
                  IdName(food.id));
        if (food.spawnRate < 0) Error(Field(templ, type, "spawnRate") + "expected a number >= 0");
        if (food.point < 0) Error(Field(templ, type, "point") + "expected a number >= 0");
        if (food.type == FoodType::Bug && templ.GetComponent<AutoMove>() == nullptr)
            Warning(Where(templ) + ": an insect without AutoMove stands still");
    }

    void CheckWeapon(engine::GameObject& templ, WeaponItem& weapon) {
        Count("Weapon");
        NoteItem(templ, weapon);
        if (templ.GetComponentsInChildren<engine::Collider>(true).empty())
            Error(Field(templ, "WeaponItem", "cols") +
                  "no hit collider in the weapon's hierarchy (a weapon that cannot hit)");
        if (!ItemType::IsWeapon(weapon.id))
            Error(Field(templ, "WeaponItem", "id") + "expected a weapon (500 ... 519), got " +
                  IdName(weapon.id));
        if (weapon.rotateSpeed <= 0.0f)
            Error(Field(templ, "WeaponItem", "rotateSpeed") + "expected a number > 0");
        // Kept for CheckWeaponsAgainstCatalogue, which needs the number of maps and so has to wait
        // until all templates have been seen.
        weapons_.push_back({&templ, &weapon});
    }

    // A weapon's figures stand both in its template and in the catalogue. Each field that differs
    // gives an error line of its own, so one weapon can produce several.
    void CheckWeaponsAgainstCatalogue(int mapCount) {
        WeaponDataManager catalogue;
        const std::string file = engine::Resources::PathOf("PlayerData/WeaponDataManager").string();
        try {
            auto json = Read("PlayerData/WeaponDataManager");
            // Read has already reported why there is no JSON.
            if (!json) return;
            catalogue = WeaponDataManager::FromJson(*json);
        } catch (const std::exception& e) {
            Error(file + ": " + e.what());
            return;
        }
        for (auto [templ, w] : weapons_) {
            const WeaponData* d = catalogue.Get(w->id);
            // A weapon the catalogue does not know is only a warning, and there is nothing to
            // compare it with.
            if (d == nullptr) {
                Warning(Where(*templ) + ": the weapon catalogue has no record of " + IdName(w->id));
                continue;
            }
            auto differs = [&](const char* field) {
                Error(Field(*templ, "WeaponItem", field) + "differs from " + file);
            };
            // Values are compared exactly, with no tolerance for fractions, so a change to a
            // weapon has to be made in the template and in the catalogue alike.
            if (d->weaponName != w->weaponName) differs("weaponName");
            if (d->description != w->description) differs("description");
            // A record may leave out skillData; that is not counted as a difference.
            if (d->skillData && !(*d->skillData == w->skillData)) differs("skillData");
            if (d->unlockType != w->unlockType) differs("unlockType");
            if (d->requireMedal != w->requireMedal) differs("requireMedal");
            if (d->requireRank != w->requireRank) differs("requireRank");
            if (d->requireCompleteMap != w->requireCompleteMap) differs("requireCompleteMap");
            if (d->star != w->star) differs("star");
            if (d->weaponPosition != w->weaponPosition) differs("weaponPosition");
            if (d->rotateAngleUp != w->rotateAngleUp) differs("rotateAngleUp");
            if (d->rotateAngleDown != w->rotateAngleDown) differs("rotateAngleDown");
            if (d->rotateSpeed != w->rotateSpeed) differs("rotateSpeed");
            // The map number matters only to weapons unlocked by completing a map. With 5 maps, 0
            // to 4 pass and 5 is reported.
            if (w->unlockType == UnlockType::CompleteMap &&
                (w->requireCompleteMap < 0 || w->requireCompleteMap >= mapCount))
                Error(Field(*templ, "WeaponItem", "requireCompleteMap") + "map " +
                      std::to_string(w->requireCompleteMap) + " does not exist (" +
                      std::to_string(mapCount) + " maps)");
        }
    }

    void CheckBullet(engine::GameObject& templ, BulletItem& bullet) {
        Count("Bullet");
        // Written as a negation so that NaN, which fails every comparison, is reported too.
        if (!(bullet.speed > 0.0f))
            Error(Field(templ, "BulletItem", "speed") + "expected a number > 0");
        // An empty name means no effect and passes; a name that is given must belong to a loaded
        // template.
        if (!bullet.hit.empty() && !engine::TemplateLibrary::Find(bullet.hit))
            Error(Field(templ, "BulletItem", "hit") + "no template named \"" + bullet.hit + "\"");
        if (!bullet.flash.empty() && !engine::TemplateLibrary::Find(bullet.flash))
            Error(Field(templ, "BulletItem", "flash") + "no template named \"" + bullet.flash +
                  "\"");
    }

    void CheckMap(engine::GameObject& templ, MapPrefab& map) {
        Count("Map");
        if (map.mapName.empty()) Error(Field(templ, "MapPrefab", "mapName") + "expected a name");
        if (map.completeWinCount < 1)
            Error(Field(templ, "MapPrefab", "completeWinCount") + "expected a number >= 1");
        // Looks only at the maps met before this one, which is added at the end. Two maps sharing
        // an index therefore give one line, on the later of the two, and a map is never compared
        // with itself.
        for (const auto* other : maps_)
            if (other->index == map.index)
                Error(Field(templ, "MapPrefab", "index") + std::to_string(map.index) +
                      " is also the index of \"" + other->gameObject()->name() + "\"");
        // An empty template name is let through here; only a name that leads nowhere is an error.
        for (const auto& [field, name] : {std::pair{"playerTemplate", map.playerTemplate},
                                          {"enemyTemplate", map.enemyTemplate}})
            if (!name.empty() && !engine::TemplateLibrary::Find(name))
                Error(Field(templ, "MapPrefab", field) + "no template named \"" + name +
                      "\" (no frog can enter this map)");
        maps_.push_back(&map);
    }

    void CheckEveryItemHasATemplate() {
        // Foods and weapons were noted by their own checks. Noting them again would report each
        // one as a duplicate of itself.
        for (engine::GameObject* templ : engine::TemplateLibrary::All())
            if (auto* item = templ->GetComponent<Item>();
                item && !templ->GetComponent<FoodItem>() && !templ->GetComponent<WeaponItem>())
                NoteItem(*templ, *item);
        std::vector<ItemID> needed(ItemType::foods());
        needed.insert(needed.end(), ItemType::weapons().begin(), ItemType::weapons().end());
        for (ItemID id : {ItemID::CrownVang, ItemID::CrownBac, ItemID::CrownDong, ItemID::Fx_Chem,
                          ItemID::Fx_Die, ItemID::Fx_Run, ItemID::Fx_Weapon_Drop,
                          ItemID::Fx_Bomb_No_Tron, ItemID::Fx_Bomb_Ngao, ItemID::Fx_Choang})
            needed.push_back(id);
        // Whatever the frog catalogue names must have a template as well, even when it is in none
        // of the lists above.
        needed.insert(needed.end(), catalogueItems_.begin(), catalogueItems_.end());
        const std::string registry = engine::Resources::PathOf(ContentCheck::kRegistry).string();
        // An id can be needed twice, for example a weapon from the item list that is also some
        // frog's weapon; the set keeps it to one line.
        std::set<ItemID> reported;
        for (ItemID id : needed)
            if (!itemTemplates_.count(id) && reported.insert(id).second)
                Error(registry + ": no registered template carries item " + IdName(id));
        // Markers the game emits but plays on without (nothing is shown, and each emission
        // logs a warning): reported, counted among the warnings, not failed.
        for (ItemID id : {ItemID::FrogUI, ItemID::ItemUI})
            if (!itemTemplates_.count(id))
                Warning(registry + ": no registered template carries item " + IdName(id) +
                        ", which the game emits (each emission shows nothing and logs a warning)");
        // Having a template is not enough for this effect: the one noted for it must also carry
        // the right component.
        if (auto it = itemTemplates_.find(ItemID::Fx_Weapon_Drop); it != itemTemplates_.end()) {
            engine::GameObject* templ = engine::TemplateLibrary::Find(it->second);
            if (templ && !templ->GetComponent<WeaponDropFx>())
                Error(Where(*templ) + ": Fx_Weapon_Drop must be a WeaponDropFx (items sit on it)");
        }
    }

    // The catalogues and tables a match reads: each must load and have rows.
    void CheckTables() {
        // `read` converts the JSON and returns the number of rows. An empty table is thrown as an
        // error, so it ends in the same catch as a failed conversion, and each table gives at most
        // one line.
        auto table = [&](const char* resource, const char* what, auto read) {
            const std::string file = engine::Resources::PathOf(resource).string();
            try {
                auto json = Read(resource);
                if (!json) return;
                if (read(*json) == 0)
                    throw std::runtime_error(std::string("the ") + what + " is empty");
            } catch (const std::exception& e) {
                Error(file + ": " + e.what());
            }
        };
        table("PlayerData/FrogDataManager", "frog catalogue", [&](const nlohmann::json& j) {
            const FrogDataManager frogs = FrogDataManager::FromJson(j);
            // Remembered for CheckEveryItemHasATemplate. None stands for a frog without a weapon
            // and needs no template.
            for (const auto& f : frogs.frogDatas) {
                catalogueItems_.push_back(f.frogID);
                if (f.usingWeapon != ItemID::None) catalogueItems_.push_back(f.usingWeapon);
            }
            return frogs.frogDatas.size();
        });
        table("PlayerData/WeaponDataManager", "weapon catalogue", [](const nlohmann::json& j) {
            return WeaponDataManager::FromJson(j).weaponDatas.size();
        });
        table(EnemyTaskManager::kResourcePath, "task table", [](const nlohmann::json& j) {
            return EnemyTaskManager::FromJson(j).taskInfos.size();
        });
        table(RankToBotLevelManager::kResourcePath, "rank table", [](const nlohmann::json& j) {
            return RankToBotLevelManager::FromJson(j).rankToBots.size();
        });
    }

    void CheckMaps(bool playableOnly) {
        const std::string file = engine::Resources::PathOf(MapNavMesh_SO::kResourcePath).string();
        std::vector<std::string> paths;
        // When the file cannot be read, paths stays empty and the checks below go on with that.
        if (auto json = Read(MapNavMesh_SO::kResourcePath)) {
            try {
                if (!json->is_object() || !json->contains("navMeshData"))
                    throw engine::JsonValueError("navMeshData", "a list of geometry paths");
                engine::FromJsonValue((*json)["navMeshData"], paths);
            } catch (const engine::JsonValueError& e) {
                Error(file + ": " + e.Within("navMeshData").what());
            }
        }
        MapNavMesh_SO meshes(paths);
        // After sorting, position i is also the index the map should have. Indexes 0, 1 and 3 give
        // "expected 2" for the third map.
        std::sort(maps_.begin(), maps_.end(),
                  [](const MapPrefab* a, const MapPrefab* b) { return a->index < b->index; });
        for (std::size_t i = 0; i < maps_.size(); ++i) {
            MapPrefab& map = *maps_[i];
            engine::GameObject& templ = *map.gameObject();
            if (map.index != static_cast<int>(i))
                Error(Field(templ, "MapPrefab", "index") + "expected " + std::to_string(i) +
                      " (map indexes run from 0 without gaps)");
            // Has to come before the lookups below: a negative index turned into std::size_t would
            // reach far outside paths.
            if (map.index < 0 || map.index >= meshes.Count()) {
                Error(Field(templ, "MapPrefab", "index") + file + " has no geometry for map " +
                      std::to_string(map.index));
                continue;
            }
            auto data = meshes.Get(map.index);
            // The geometry is listed but could not be had; meshes keeps the reason for each map.
            // Such a map gets no entry in the report.
            if (!data) {
                Error(Where(templ) + ": " + meshes.Error(map.index));
                continue;
            }
            ContentCheck::MapReport r;
            r.index = map.index;
            r.templateName = templ.name();
            r.mapName = map.mapName;
            r.geometry = paths[static_cast<std::size_t>(map.index)];
            r.polygons = data->polygonCount();
            r.buildMilliseconds = data->stats().buildMilliseconds;
            // The bounds are known only once a mesh exists. Without one the map is still reported,
            // with the bounds MapReport starts out with.
            if (auto mesh = engine::NavMesh::Create(data)) {
                r.boundsMin = mesh->bounds().min;
                r.boundsMax = mesh->bounds().max;
            }
            report.maps.push_back(r);
        }
        // Geometry without a map is merely spare, hence a warning, while a map without geometry is
        // an error above.
        if (!playableOnly && static_cast<int>(maps_.size()) < meshes.Count())
            Warning(file + ": lists " + std::to_string(meshes.Count()) + " geometries for " +
                    std::to_string(maps_.size()) + " map templates");
        // maps_ is complete at this point, so its size is the number of maps a weapon's unlock may
        // refer to.
        if (!playableOnly) CheckWeaponsAgainstCatalogue(static_cast<int>(maps_.size()));
    }

    // By template name; filled by LoadRegistry, one entry for each template of the files that
    // loaded.
    std::map<std::string, Source> sources_;
    std::set<std::string> badFiles_;  // reported as unreadable or not JSON
    // Files with a "templates" member, in the registry's form; only the full pass fills it.
    std::set<std::string> templateFiles_;
    std::map<std::string, int> kinds_;
    // For each item, the name of the first template noted as carrying it.
    std::map<ItemID, std::string> itemTemplates_;
    // In the order the templates were met, until CheckMaps sorts it by index.
    std::vector<MapPrefab*> maps_;
    std::vector<ItemID> catalogueItems_;  // the frogs of the catalogue and their weapons
    std::vector<std::pair<engine::GameObject*, WeaponItem*>> weapons_;
};

// Centimetres are plenty for a summary.
nlohmann::ordered_json Vec(const engine::Vec3& v) {
    // 12.3456 becomes 12.35. The rounding is done in double because a float near 12.35 would show
    // up in the JSON with a tail of stray digits.
    auto r = [](float x) { return std::round(static_cast<double>(x) * 100.0) / 100.0; };
    return nlohmann::ordered_json::array({r(v.x), r(v.y), r(v.z)});
}

}  // namespace

// The full check. It leaves the templates it loaded in the shared library.
ContentCheck::Report ContentCheck::Run() {
    Checker checker;
    checker.Run(false);
    return checker.report;
}

// The short check. It empties the shared library when it is done, so templates loaded before the
// call are gone as well and have to be loaded again. The report is unaffected, since it holds
// copies.
ContentCheck::Report ContentCheck::Playable() {
    Checker checker;
    checker.Run(true);
    engine::TemplateLibrary::Clear();
    return checker.report;
}

// Each content directory is checked once per run of the program and answered from the cache
// afterwards, so later changes to its files go unnoticed. The returned reference stays valid,
// because adding entries to a std::map does not move the others.
const std::vector<std::string>& ContentCheck::UnplayableReasons() {
    static std::map<std::string, std::vector<std::string>> byDir;
    const std::string dir = engine::Resources::ContentDir().string();
    auto it = byDir.find(dir);
    if (it == byDir.end()) {
        // The check's log output is dropped while it runs, as its findings come back as the return
        // value; the earlier sink is put back straight after.
        const engine::Log::Sink previous =
            engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        Report report = Playable();
        engine::Log::SetSink(previous);
        it = byDir.emplace(dir, std::move(report.errors)).first;
    }
    return it->second;
}

// An ordered JSON object keeps its keys in the order they are set, so the order of these lines is
// the order of the summary.
nlohmann::ordered_json ContentCheck::Report::ToJson() const {
    nlohmann::ordered_json j;
    j["ok"] = ok();
    j["files"] = fileCount;
    j["templateCount"] = templateCount;
    // Set before the loop so that a report without templates still has the key, as an empty
    // object; the maps below get an empty array in the same way.
    j["templates"] = nlohmann::ordered_json::object();
    for (const auto& [kind, n] : templatesByKind) j["templates"][kind] = n;
    j["maps"] = nlohmann::ordered_json::array();
    for (const MapReport& m : maps) {
        nlohmann::ordered_json o;
        o["index"] = m.index;
        o["template"] = m.templateName;
        o["name"] = m.mapName;
        o["geometry"] = m.geometry;
        o["polygons"] = m.polygons;
        o["bounds"] = {{"min", Vec(m.boundsMin)}, {"max", Vec(m.boundsMax)}};
        // Kept to hundredths, like the bounds: 3.14159 becomes 3.14.
        o["buildMs"] = std::round(m.buildMilliseconds * 100.0) / 100.0;
        j["maps"].push_back(o);
    }
    j["errors"] = errors;
    j["warnings"] = warnings;
    return j;
}

}  // namespace game
