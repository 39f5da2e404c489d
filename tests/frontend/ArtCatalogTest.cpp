/*
 * Checks that the art catalogue has a usable look for each listed game item, and that bad data
 * degrades to defaults with a log line instead of failing. Names go into the catalogue, the looks
 * it returns go into the mesh builders, and triangle counts show that something was built. Because
 * fallback looks build as well, the captured log is what tells a found look from a default one.
 * One test writes its own damaged files to a temporary folder and loads a catalogue from there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "frontend/models/ArtCatalog.h"
#include "frontend/models/FrogBuilder.h"
#include "frontend/models/ItemBuilders.h"

namespace frontend {
namespace {

// The game's identifiers of every frog, weapon and food; each needs its own look.
const char* kFrogs[] = {"Frog_Blue",       "Frog_Blob",       "Frog_Leaf",    "Frog_Evil",
                        "Frog_Red_Horn",   "Frog_Edacious",   "Frog_Draculi", "Frog_Candy",
                        "Frog_Elder",      "Frog_Three_Eyes", "Frog_Poppy",   "Frog_Squidy",
                        "Frog_Spider_Man", "Frog_Imposter",   "Frog_Younghee"};
const char* kWeapons[] = {"CayChoi",        "ThongToilet", "GayBongChay",     "CaiChao",
                          "CaiXeng",        "BuaThor",     "KiemXanhStarWar", "KiemDoStarWar",
                          "Assassin_Knife", "Metal_Knife", "Dead_Knife",      "Iron_Sword",
                          "Blood_Sword",    "Devil_Sword", "Novice_Axe",      "Heavy_Axe",
                          "Hell_Axe",       "Angle_Axe",   "GayTonNgoKhong",  "DinhBaPoseidon"};
const char* kFoods[] = {"ConBo",         "ConOng",         "ConChuonChuon", "ConBuom",
                        "KeoMut",        "Humberger",      "Cherry",        "Tao",
                        "Chuoi",         "DuaHau",         "DuiGa",         "Bomb_No_Tron",
                        "Bomb_Ngao",     "Special_Bullet", "Bullet_Star_1", "Bullet_Star_2",
                        "Bullet_Star_3", "Bullet_Star_4",  "Bullet_Star_5"};

TEST(ArtCatalogTest, EveryGameItemHasALookThatBuilds) {
    // Created before the catalogue so that messages from loading its files are captured too.
    engine::LogCapture log;
    ArtCatalog art;
    for (const char* name : kFrogs) {
        const FrogMeshes frog = BuildFrog(art.Frog(name));
        EXPECT_GT(frog.head.TriangleCount(), 100u) << name;
    }
    for (const char* name : kWeapons)
        EXPECT_GT(BuildWeapon(art.Weapon(name)).TriangleCount(), 10u) << name;
    for (const char* name : kFoods)
        EXPECT_GT(BuildFood(art.Food(name)).TriangleCount(), 10u) << name;
    for (const char* name : {"CrownVang", "CrownBac", "CrownDong"}) {
        EXPECT_GT(BuildCrown(art.Crown(name)).TriangleCount(), 10u) << name;
    }
    // The triangle counts above would also pass with default looks. An empty log rules out missing
    // names and unreadable fields.
    EXPECT_EQ(log.Text(), "") << "every look is found and every field reads";
}

TEST(ArtCatalogTest, FrogsLookDifferent) {
    ArtCatalog art;
    std::set<std::string> signatures;
    for (const char* name : kFrogs) {
        const FrogLook& look = art.Frog(name);
        // Joins the visible traits into one string. Two frogs may share a colour or a pattern as
        // long as some other trait differs, and the set drops exact repeats, so a smaller set
        // means two frogs look alike.
        signatures.insert(std::to_string(look.body.r) + std::to_string(look.body.g) +
                          std::to_string(look.body.b) + look.featureShape + look.pattern +
                          std::to_string(look.eyes));
    }
    EXPECT_EQ(signatures.size(), std::size(kFrogs));
}

TEST(ArtCatalogTest, DamagedFilesFallBackToDefaultsWithALogLine) {
    const auto dir = std::filesystem::temp_directory_path() / "pb_art_damaged";
    std::filesystem::create_directories(dir);
    // JSON that breaks off in the middle, so the whole file is unreadable and no frog is loaded.
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // catalogue reads it.
    std::ofstream(dir / "FrogLooks.json") << "{ \"Frog_Blue\": { \"body\": ";
    // Valid JSON, but an array where an object keyed by name is needed.
    std::ofstream(dir / "WeaponLooks.json") << "[1, 2]";
    // Damage inside a readable file: Tao has a colour without the # form and a size that is not a
    // number, while Cherry is not an object at all.
    std::ofstream(dir / "FoodLooks.json")
        << R"({"Tao": {"primary": "red", "size": "big"}, "Cherry": 5})";
    // A leftover from an earlier run would hide the missing-file case.
    std::filesystem::remove(dir / "CrownLooks.json");
    engine::LogCapture log;
    ArtCatalog art(dir.string());
    EXPECT_EQ(art.FrogCount(), 0u);
    EXPECT_EQ(art.WeaponCount(), 0u);
    // Only Tao counts. A bad field costs just that field, which keeps its default, whereas an
    // entry that is not an object is dropped whole.
    EXPECT_EQ(art.FoodCount(), 1u);
    EXPECT_EQ(art.Food("Tao").size, FoodLook{}.size);
    EXPECT_EQ(art.Food("Tao").primary, FoodLook{}.primary);
    EXPECT_TRUE(log.Contains("FrogLooks.json"));
    EXPECT_TRUE(log.Contains("WeaponLooks.json"));
    EXPECT_TRUE(log.Contains("CrownLooks.json"));
    EXPECT_TRUE(log.Contains("'primary'"));
    EXPECT_TRUE(log.Contains("'Cherry'"));
    // Discards the loading messages, so that the search below sees only what the two lookups
    // write.
    log.Clear();
    art.Frog("Frog_Nobody");
    art.Frog("Frog_Nobody");
    const std::string& text = log.Text();
    const size_t first = text.find("Frog_Nobody");
    ASSERT_NE(first, std::string::npos);
    // Starts one character past the first hit, so it finds only a further mention. The second
    // lookup of the same unknown name must stay silent.
    EXPECT_EQ(text.find("Frog_Nobody", first + 1), std::string::npos) << "warned once per name";
    std::filesystem::remove_all(dir);
}

TEST(ArtCatalogTest, ParsesColours) {
    struct Case {
        const char* text;
        bool ok;
        engine::Color value;
    };
    // Two hex digits per channel in either case, after a required #: 80 is 128, so 128 / 255 is
    // about 0.502. Six digits leave alpha at 1, and eight set it from the last pair. Other
    // lengths, non-hex digits and empty text give no colour.
    const Case cases[] = {{"#ff0080", true, {1.0f, 0.0f, 128.0f / 255.0f, 1.0f}},
                          {"#FF000080", true, {1.0f, 0.0f, 0.0f, 128.0f / 255.0f}},
                          {"ff0080", false, {}},
                          {"#ff00", false, {}},
                          {"#gg0000", false, {}},
                          {"", false, {}}};
    for (const Case& c : cases) {
        const auto parsed = ParseColor(c.text);
        // Must be an assertion: the checks below dereference the result, which is only allowed
        // when it holds a value.
        ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_NEAR(parsed->r, c.value.r, 1e-5f) << c.text;
            EXPECT_NEAR(parsed->b, c.value.b, 1e-5f) << c.text;
            EXPECT_NEAR(parsed->a, c.value.a, 1e-5f) << c.text;
        }
    }
}

}  // namespace
}  // namespace frontend
