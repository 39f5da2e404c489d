/*
 * Loads registries from JSON files and checks the entries, the return value and the logged text
 * together. The fixture points the engine at a temporary content folder holding one template file,
 * and the cases write the registry file they need into it. A failed load keeps the entries that
 * were read successfully, so a false result does not imply an empty registry. The last test uses
 * no fixture and reads the program's usual content folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/match/RunState.h"
#include "tests/foundation/ContentFixture.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// A content folder of its own, so registry files can be broken at will.
class ContentRegistryFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RunState::ResetAll();
        // The process id keeps test programs running at the same time out of one another's folder.
        dir = fs::temp_directory_path() / ("pb-content-" + std::to_string(::getpid()));
        fs::create_directories(dir / "Templates");
        // The old folder must be read before it is replaced, since TearDown puts it back for the
        // tests that follow.
        previous = engine::Resources::ContentDir();
        engine::Resources::SetContentDir(dir);
        Write("Templates/Snacks.json", R"({"templates": [
            {"name": "Fly", "components": [{"type": "TestSnack"}]},
            {"name": "Apple", "components": [{"type": "TestSnack"}]},
            {"name": "Rock", "components": [{"type": "TestDecor"}]}]})");
    }
    void TearDown() override {
        // The old folder is restored before the temporary one is deleted, so the engine is not
        // left pointing at a removed directory.
        engine::Resources::SetContentDir(previous);
        RunState::ResetAll();
        fs::remove_all(dir);
    }
    void Write(const std::string& file, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next load. Opening it also truncates, so writing a file again replaces it.
        std::ofstream(dir / file) << text;
    }
    static std::vector<std::string> Names(const Content& c) {
        std::vector<std::string> out;
        for (const auto& e : c.cItems) out.push_back(e.item->name());
        return out;
    }

    fs::path dir;
    fs::path previous;
};

TEST_F(ContentRegistryFileTest, ListsEveryTemplateOfAFileOrTheChosenOnesInOrder) {
    // The first entry picks two templates in the reverse of their order in the file, and that
    // chosen order must be kept. The second entry names none, which stands for the whole file.
    Write("Content.json", R"({"files": [
        {"file": "Templates/Snacks", "path": "Snacks", "templates": ["Rock", "Fly"]},
        {"file": "Templates/Snacks", "path": "Again"}],
        "SDSymbols": ["ADS"], "categories": [{"path": "Snacks", "name": "Snacks"}]})");
    auto* c = engine::GameObject::Create("Content")->AddComponent<ContentPoolable>();
    engine::LogCapture log;
    // A duplicate makes the load report failure even though the usable entries were kept.
    EXPECT_FALSE(c->LoadRegistry("Content"));
    // Rock and Fly are listed once; the second file entry adds only Apple.
    EXPECT_EQ(Names(*c), (std::vector<std::string>{"Rock", "Fly", "Apple"}));
    EXPECT_TRUE(log.Contains("\"Rock\" is listed twice"));
    EXPECT_EQ(c->SDSymbols, std::vector<std::string>{"ADS"});
    // The first listing wins, so "Rock" keeps the path "Snacks" and does not move to "Again".
    EXPECT_EQ(c->cItems[0].path, "Snacks");
    EXPECT_NE(Content::GetPrefab("Apple"), nullptr);
}

TEST_F(ContentRegistryFileTest, BrokenRegistryFilesAreLoggedWithTheFileAndLeaveWhatLoaded) {
    struct Case {
        const char* json;
        const char* logged;
        std::size_t entries;
    };
    // Only the first case keeps an entry: "Fly" was found before "Ghost" failed. The others cover
    // a missing template file, a wrong field type, an unknown field and JSON that breaks off.
    const Case cases[] = {
        {R"({"files": [{"file": "Templates/Snacks", "templates": ["Fly", "Ghost"]}]})",
         "template \"Ghost\" of Templates/Snacks is not loaded", 1},
        {R"({"files": [{"file": "Templates/Missing"}]})", "Missing", 0},
        {R"({"files": [{"file": 3}]})", "files[0].file: expected", 0},
        {R"({"files": [], "extra": 1})", "extra: expected no such field", 0},
        {R"({"files": [)", "Content", 0},
    };
    for (const Case& c : cases) {
        // Removes the registry made by the previous case, so the entries counted belong to this
        // file alone.
        RunState::ResetAll();
        Write("Content.json", c.json);
        auto* registry = engine::GameObject::Create("Content")->AddComponent<ContentPoolable>();
        // A new capture for each case keeps an earlier case's message from satisfying this one.
        engine::LogCapture log;
        EXPECT_FALSE(registry->LoadRegistry("Content")) << c.json;
        EXPECT_TRUE(log.Contains(c.logged)) << c.json << "\n" << log.Text();
        // The log must name the registry file as well as the fault, so that whoever edits the file
        // can find it.
        EXPECT_TRUE(log.Contains("Content.json")) << c.json << "\n" << log.Text();
        EXPECT_EQ(registry->cItems.size(), c.entries) << c.json;
    }
}

// Not a fixture test, so the content folder is not replaced and the reset calls have to be made by
// hand at both ends.
TEST(ContentRegistryShippedTest, TheGamesRegistryFileLoadsCleanly) {
    RunState::ResetAll();
    auto* registry = engine::GameObject::Create("Content")->AddComponent<ContentPoolable>();
    engine::LogCapture log;
    EXPECT_TRUE(registry->LoadRegistry("Content")) << log.Text();
    registry->Initialize();
    EXPECT_TRUE(registry->initialized);
    RunState::ResetAll();
}

}  // namespace
}  // namespace game::testing
