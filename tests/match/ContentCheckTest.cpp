#include "game/match/ContentCheck.h"
#include "game/match/RunState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateLibrary.h"

namespace game::testing {

namespace fs = std::filesystem;

class ContentCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = engine::Resources::ContentDir();
        dir_ = fs::temp_directory_path() / ("pb-content-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        engine::Resources::SetContentDir(previous_);
        RunState::ResetAll();
        fs::remove_all(dir_);
    }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((dir_ / path).parent_path());
        std::ofstream(dir_ / path) << text;
    }
    ContentCheck::Report Check() {
        engine::Resources::SetContentDir(dir_);
        return ContentCheck::Run();
    }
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

    fs::path dir_;
    fs::path previous_;
};

TEST_F(ContentCheckTest, ShippedContentPasses) {
    const ContentCheck::Report report = ContentCheck::Run();
    EXPECT_TRUE(report.ok()) << All(report.errors);
    EXPECT_GE(report.maps.size(), 4u);
    for (const auto& m : report.maps) {
        EXPECT_GT(m.polygons, 0) << m.templateName;
        EXPECT_LT(m.boundsMin.x, m.boundsMax.x) << m.templateName;
    }
    const auto json = report.ToJson();
    EXPECT_EQ(json["templates"]["Weapon"], 20);
    EXPECT_EQ(json["templates"]["Food"], 11);
    EXPECT_EQ(json["templates"]["SpecialFood"], 8);
    EXPECT_EQ(json["templates"]["Crown"], 3);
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
    Write("Maps/Geometry/Pebble.json", R"({"ground": [{"shape": "circle", "radius": 0.2}]})");
    Write("Broken.json", "{\"oops\": ");

    const ContentCheck::Report report = Check();
    EXPECT_FALSE(report.ok());
    const std::string bad = (dir_ / "Templates/Bad.json").string();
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
    const ContentCheck::Report report = Check();
    EXPECT_TRUE(Has(report.errors, (dir_ / "Maps/Geometry/Square.json").string() +
                                       ": ground[1].radius: expected a number > 0"))
        << All(report.errors);
}

}  // namespace game::testing
