/*
 * Runs ContentCheck on the shipped content and on folders with deliberate faults, and looks for
 * error lines that name the file, template and field. SetUp only prepares an empty temporary
 * folder; the tests fill it with Write, or with CopyShipped followed by EditJson. Check is what
 * switches the engine to that folder, so a test that calls ContentCheck::Run directly still reads
 * the shipped content. The content folder and the template library are shared by the process,
 * which is why the folder is put back and the library is cleared between checks.
 */
#include "game/match/ContentCheck.h"
#include "game/match/RunState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateLibrary.h"

namespace game::testing {

namespace fs = std::filesystem;

class ContentCheckTest : public ::testing::Test {
  public:
    void SetUp() override {
        previous_ = engine::Resources::ContentDir();
        // The process id keeps test processes running side by side out of each other's folder.
        // Anything an earlier process with the same id left behind is removed first.
        dir_ = fs::temp_directory_path() / ("pb-content-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The engine is pointed back at the shipped content before the temporary folder is
        // deleted, so it is not left on a folder that no longer exists.
        engine::Resources::SetContentDir(previous_);
        RunState::ResetAll();
        fs::remove_all(dir_);
    }
    void Write(const std::string& path, const std::string& text) {
        // An ofstream does not create folders, so the parents are made first. The stream is a
        // temporary, so the text is flushed and the file closed when the statement ends.
        fs::create_directories((dir_ / path).parent_path());
        std::ofstream(dir_ / path) << text;
    }
    // The shipped content, copied, so one edit shows what it does.
    void CopyShipped() { fs::copy(previous_, dir_, fs::copy_options::recursive); }
    // Edits a copied file's JSON in place.
    template <class F>
    void EditJson(const std::string& path, F edit) {
        // The file is read completely before it is opened again with trunc, which empties it. The
        // ordered type keeps the keys in their original order, so the rewritten file differs in
        // content only by the edit.
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(std::ifstream(dir_ / path));
        edit(j);
        std::ofstream(dir_ / path, std::ios::trunc) << j.dump(1);
    }
    ContentCheck::Report Check() {
        engine::Resources::SetContentDir(dir_);
        return ContentCheck::Run();
    }
    // Matches any part of a line, so an expected text may stop before the message ends, as
    // "Special is for" does.
    static bool Has(const std::vector<std::string>& lines, const std::string& part) {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    static std::string All(const std::vector<std::string>& lines) {
        std::string out;
        for (const auto& l : lines) out += l + "\n";
        return out;
    }

    // Write, EditJson and Check all work on this folder. The table test points it at a subfolder
    // for each case.
    fs::path dir_;
    // The content folder in force before the test: the source for CopyShipped and the value
    // TearDown restores.
    fs::path previous_;
};

TEST_F(ContentCheckTest, ShippedContentPasses) {
    const ContentCheck::Report report = ContentCheck::Run();
    EXPECT_TRUE(report.ok()) << All(report.errors);
    EXPECT_GE(report.maps.size(), 4u);
    for (const auto& m : report.maps) {
        // Each map needs at least one polygon and a width above zero along x.
        EXPECT_GT(m.polygons, 0) << m.templateName;
        EXPECT_LT(m.boundsMin.x, m.boundsMax.x) << m.templateName;
    }
    // The name tags and the food pointer the game emits have their templates.
    for (const char* id : {"FrogUI", "ItemUI"})
        EXPECT_FALSE(Has(report.warnings, std::string("no registered template carries item ") + id))
            << All(report.warnings);
    EXPECT_TRUE(ContentCheck::Playable().ok());
    const auto json = report.ToJson();
    // These are exact counts, so adding or removing a shipped template of one of these kinds means
    // changing the number here too.
    EXPECT_EQ(json["templates"]["Weapon"], 20);
    EXPECT_EQ(json["templates"]["Food"], 11);
    EXPECT_EQ(json["templates"]["SpecialFood"], 8);
    EXPECT_EQ(json["templates"]["Crown"], 3);
    EXPECT_EQ(json["templates"]["Marker"], 2);
}

TEST_F(ContentCheckTest, BrokenItemsAndMapsAreNamedByFileTemplateAndField) {
    Write("Content.json", R"({"files": [{"file": "Templates/Bad"}, {"file": "Maps/Maps"}]})");
    Write("Templates/Bad.json", R"({"templates": [
        {"name": "Mystery", "components": [{"type": "FoodItem", "id": "Tao", "point": 3}]},
        {"name": "Twig", "components": [{"type": "WeaponItem", "id": "CayChoi", "rotateSpeed": 10}]},
        {"name": "FakeBomb", "components": [{"type": "FoodItem", "id": "Bomb_Ngao", "foodType": "Special"}]}
    ]})");
    Write("Maps/Maps.json", R"({"templates": [
        {"name": "Pebble", "components": [{"type": "MapPrefab", "index": 0, "mapName": "Pebble",
                                           "completeWinCount": 2}]}]})");
    Write("Maps/MapNavMesh_SO.json", R"({"navMeshData": ["Maps/Geometry/Pebble"]})");
    // A radius of 0.2 is inside the accepted range, so the shape itself is valid. The error has to
    // come from building the mesh, which finds no room to walk on.
    Write("Maps/Geometry/Pebble.json", R"({"ground": [{"shape": "circle", "radius": 0.2}]})");
    // Content.json does not list this file, yet an error for it is expected below, so the check
    // must also look at files in the folder that the registry does not name.
    Write("Broken.json", "{\"oops\": ");

    const ContentCheck::Report report = Check();
    EXPECT_FALSE(report.ok());
    const std::string bad = (dir_ / "Templates/Bad.json").string();
    // All six texts must come from a single run, so the check has to go on after the first fault
    // and collect the rest.
    for (const std::string& part : std::vector<std::string>{
             bad + ": template \"Mystery\": component FoodItem field \"foodType\": missing",
             bad + ": template \"Twig\": component WeaponItem field \"cols\": no hit collider",
             bad + ": template \"FakeBomb\": component FoodItem field \"foodType\": Special is for",
             (dir_ / "Maps/Maps.json").string() +
                 ": template \"Pebble\": " + (dir_ / "Maps/Geometry/Pebble.json").string() +
                 ": ground: navigation geometry yields no walkable area",
             (dir_ / "Broken.json").string() + ": not valid JSON",
             std::string("no registered template carries item ConBo"),
         })
        EXPECT_TRUE(Has(report.errors, part)) << "missing: " << part << "\n" << All(report.errors);
}

TEST_F(ContentCheckTest, GeometryFaultsNameTheGeometryFileAndField) {
    Write("Content.json", R"({"files": [{"file": "Maps/Maps"}]})");
    Write("Maps/Maps.json", R"({"templates": [
        {"name": "Square", "components": [{"type": "MapPrefab", "index": 0, "mapName": "Square",
                                           "completeWinCount": 2}]}]})");
    Write("Maps/MapNavMesh_SO.json", R"({"navMeshData": ["Maps/Geometry/Square"]})");
    Write(
        "Maps/Geometry/Square.json",
        R"({"ground": [{"shape": "rect", "size": [10, 10]}, {"shape": "circle", "radius": -1}]})");
    // The first ground shape is valid and the second has the bad radius. The index in the message
    // counts from zero, hence ground[1].
    const ContentCheck::Report report = Check();
    EXPECT_TRUE(
        Has(report.errors, (dir_ / "Maps/Geometry/Square.json").string() +
                               ": ground[1].radius: expected a number from 0 to 1000, got -1"))
        << All(report.errors);
}

// Each edit of the shipped content, and the line the check must print for it. The game
// refuses at start with the same line (Playable) where it cannot play the content.
TEST_F(ContentCheckTest, BrokenContentIsOneLineNamingFileAndField) {
    using J = nlohmann::ordered_json;
    // One row of the table: edit is applied to a fresh copy of the shipped content, and line is
    // the start of the error the full check must then report.
    struct Case {
        const char* name;
        std::function<void(ContentCheckTest&)> edit;
        std::string line;  // relative to the content folder
        // True if Playable must report the same line; false if only the full check does and the
        // game still starts.
        bool unplayable;
    };
    // The returned function runs long after this call, so it keeps its own copy of body. The path
    // is kept as a bare pointer, which is enough because the rows pass string literals.
    auto text = [](const char* path, std::string body) {
        return [path, body](ContentCheckTest& t) { t.Write(path, body); };
    };
    auto json = [](const char* path, std::function<void(J&)> f) {
        return [path, f](ContentCheckTest& t) { t.EditJson(path, f); };
    };
    // 1e400 is beyond the largest double, about 1.8e308, so the whole file fails to parse. 1e300
    // fits a double but not a float, whose limit is about 3.4e38, so that file parses and the
    // field check has to catch it. A fault may be reported where it is used: the empty point table
    // shows up in the frog catalogue, and the map without ground in Maps.json. The rows that edit
    // files[0] and files[1] depend on the order of entries in the shipped Content.json.
    const std::vector<Case> cases = {
        {"a number no double holds",
         text("Templates/Foods.json",
              R"({"templates": [{"name": "Fly", "scale": [1e400, 1, 1]}]})"),
         "Templates/Foods.json: not valid JSON", true},
        {"a huge number in a catalogue",
         text("PlayerData/FrogDataManager.json", R"({"frogDatas": [{"star": 1e400}]})"),
         "PlayerData/FrogDataManager.json: not valid JSON", true},
        {"a huge navigation radius",
         json("Templates/Frogs.json",
              [](J& j) {
                  // Every NavMeshAgent in the file gets the huge radius, but the row looks only
                  // for the line about Frog_Enemy. The value is one above the largest signed
                  // 32-bit integer and far over the limit of 5.
                  for (auto& t : j["templates"])
                      for (auto& c : t["components"])
                          if (c["type"] == "NavMeshAgent") c["radius"] = 2147483648.0;
              }),
         "Templates/Frogs.json: template \"Frog_Enemy\": component NavMeshAgent field \"radius\": "
         "expected a number from 0.01 to 5",
         true},
        {"a float field beyond a float",
         json("Templates/Frogs.json",
              [](J& j) { j["templates"][0]["components"][2]["center"][1] = 1e300; }),
         "Templates/Frogs.json: template \"Frog_Player\": component CapsuleCollider field "
         "\"center\": expected numbers a float can hold",
         true},
        {"a speed out of range in the frog catalogue",
         json("PlayerData/FrogDataManager.json",
              [](J& j) { j["frogDatas"][0]["moveSpeed"] = 1e9; }),
         "PlayerData/FrogDataManager.json: frogDatas[0]: field moveSpeed: expected a number from "
         "0 to 100",
         true},
        {"a text for a number",
         json("PlayerData/WeaponDataManager.json",
              [](J& j) { j["weaponDatas"][0]["rotateSpeed"] = "fast"; }),
         "PlayerData/WeaponDataManager.json: weaponDatas[0]: field rotateSpeed: expected a number",
         true},
        {"no map", json("Content.json", [](J& j) { j["files"].erase(0); }),
         "Content.json: no registered template is a map", true},
        {"an empty frog catalogue", text("PlayerData/FrogDataManager.json", R"({"frogDatas": []})"),
         "PlayerData/FrogDataManager.json: the frog catalogue is empty", true},
        {"an empty weapon catalogue",
         text("PlayerData/WeaponDataManager.json", R"({"weaponDatas": []})"),
         "PlayerData/WeaponDataManager.json: the weapon catalogue is empty", true},
        {"an empty task table", text("EnemyTask/EnemyTaskManager.json", R"({"taskInfos": []})"),
         "EnemyTask/EnemyTaskManager.json: taskInfos: the table has no rows", true},
        {"an empty rank table",
         text("PlayerData/RankToBotLevelManager.json", R"({"rankToBots": []})"),
         "PlayerData/RankToBotLevelManager.json: rankToBots: the table has no rows", true},
        {"an empty point table",
         text("PlayerData/CharactorPointUpData.json", R"({"pointDatas": []})"),
         "PlayerData/FrogDataManager.json: frogDatas[0]: field pointData: no usable point table",
         true},
        {"a map on water only",
         json("Maps/Geometry/LilyIsland.json", [](J& j) { j["ground"] = J::array(); }),
         "Maps/Maps.json: template \"Map_LilyIsland\"", true},
        {"a registry entry without its file",
         json("Content.json", [](J& j) { j["files"][1].erase("file"); }),
         "Content.json: files[1] (path \"Foods\"): the entry names no \"file\"", true},
        {"a food without its type (the game plays on without it)",
         json("Templates/Foods.json",
              [](J& j) {
                  // Only the first template loses its foodType, and the expected line names that
                  // template, ConBo.
                  for (auto& c : j["templates"][0]["components"])
                      if (c["type"] == "FoodItem") c.erase("foodType");
              }),
         "Templates/Foods.json: template \"ConBo\": component FoodItem field \"foodType\": missing",
         false},
    };
    // The loop redirects dir_ for each case. The original is put back at the end so that TearDown
    // removes the parent with all the case folders in it.
    const fs::path root = dir_;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own: tables are cached by file.
        dir_ = root / c.name;
        CopyShipped();
        c.edit(*this);
        const std::string line = (dir_ / c.line).string();
        const ContentCheck::Report report = Check();
        EXPECT_TRUE(Has(report.errors, line)) << "missing: " << line << "\n" << All(report.errors);
        // Templates loaded by the full check would otherwise still be registered when Playable
        // runs. The second clear does the same for the next case.
        engine::TemplateLibrary::Clear();
        const ContentCheck::Report playable = ContentCheck::Playable();
        // Compared with the flag instead of expected true, so a row marked playable also fails if
        // Playable does report the line.
        EXPECT_EQ(Has(playable.errors, line), c.unplayable) << All(playable.errors);
        engine::TemplateLibrary::Clear();
    }
    dir_ = root;
}

}  // namespace game::testing
