/*
 * Runs ScreenCheck on a temporary copy of the content, so a test can damage one file without
 * touching the shipped ones. SetUp copies the listed files, switches the content folder to the
 * copy and drops the data managers, which are static and could still hold earlier data. A test
 * then edits the copy and reads the problems back from Check as strings.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "game/foundation/SpriteManager.h"
#include "game/profile/FrogDataManager.h"
#include "game/profile/WeaponDataManager.h"
#include "game/ui/ScreenCheck.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// The shipped screens, then one file of them replaced by a broken one.
class ScreenCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Saved before the switch, because it is both the source of the copies and the folder
        // TearDown restores.
        previous_ = engine::Resources::ContentDir();
        // The process id keeps test processes running side by side apart. Leftovers under the same
        // id are removed first, since copy_file fails on an existing target.
        dir_ = fs::temp_directory_path() / ("pb-screens-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        for (const char* f :
             {"Managers/UiAssets.json", "Managers/SpriteManager.json", "Templates/Screens.json",
              "Templates/Popups.json", "Templates/PopupsCollection.json", "Misc/UILoader.json",
              "PlayerData/FrogDataManager.json", "PlayerData/WeaponDataManager.json",
              "PlayerData/CharactorPointUpData.json", "Ads/AdCard.json"}) {
            fs::create_directories((dir_ / f).parent_path());
            fs::copy_file(previous_ / f, dir_ / f);
        }
        engine::Resources::SetContentDir(dir_);
        // Dropped after the folder switch, so that whatever loads next reads from the copy.
        SpriteManager::Unload();
        FrogDataManager::ResetInstance();
        WeaponDataManager::ResetInstance();
    }
    void TearDown() override {
        // The managers are dropped again after the old folder is back, or later tests could see
        // the edited data.
        engine::Resources::SetContentDir(previous_);
        SpriteManager::Unload();
        FrogDataManager::ResetInstance();
        WeaponDataManager::ResetInstance();
        fs::remove_all(dir_);
    }
    std::vector<std::string> Check() {
        std::vector<std::string> errors;
        ScreenCheck::Run(errors);
        return errors;
    }
    fs::path previous_, dir_;
};

TEST_F(ScreenCheckTest, TheShippedScreensNameOnlyWhatExists) {
    const std::vector<std::string> errors = Check();
    // The message is evaluated only on failure, when there is at least one error, so front() is
    // not called on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ScreenCheckTest, AMissingSpriteSoundOrObjectIsNamedWithFileAndField) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Check reads it. The children from btnVibrate to btnHome are there to keep their fields from
    // adding errors of their own.
    std::ofstream(dir_ / "Templates/Popups.json") << R"({"templates": [
      {"name": "PopupSetting", "active": false, "components": [
        {"type": "PopupSetting", "popupID": "PopupSetting", "openSound": "Trumpet",
         "btnClose": "btnGone"}],
       "children": [
        {"name": "Panel", "components": [{"type": "Image", "sprite": "Panel/Nowhere"}]},
        {"name": "btnVibrate"}, {"name": "btnMusic"}, {"name": "btnSound"},
        {"name": "btnControl"}, {"name": "txtControl"}, {"name": "btnHome"}]}]})";
    const std::vector<std::string> errors = Check();
    std::string all;
    // Joined into one string so the order of the errors does not matter. The exact count at the
    // end catches extra errors that a search would miss.
    for (const std::string& e : errors) all += e + "\n";
    const std::string where = "Templates/Popups.json: template \"PopupSetting\": ";
    for (const std::string& expected :
         {where + "PopupSetting/Panel: component Image field \"sprite\": no sprite named "
                  "\"Panel/Nowhere\"",
          where + "PopupSetting: component PopupSetting field \"openSound\": no sound named "
                  "\"Trumpet\"",
          where + "PopupSetting: component PopupSetting field \"btnClose\"",
          where + "PopupSetting: component PopupSetting field \"txtVersion\": no object named"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\nin\n" << all;
    EXPECT_EQ(errors.size(), 4u) << all;
}

TEST_F(ScreenCheckTest, ACatalogueItemWithoutAnIconIsReported) {
    std::ifstream in(dir_ / "Managers/SpriteManager.json");
    std::string sprites((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed before the same path is opened again for writing.
    in.close();
    const std::string entry = R"("ID": "Frog_Leaf")";
    // Without this entry, replace would get npos as its position and throw.
    ASSERT_NE(sprites.find(entry), std::string::npos);
    sprites.replace(sprites.find(entry), entry.size(), R"("ID": "Frog_Younghee")");
    std::ofstream(dir_ / "Managers/SpriteManager.json") << sprites;
    SpriteManager::Unload();
    const std::vector<std::string> errors = Check();
    // The error names the catalogue that asks for the icon, not the sprite file where it was
    // renamed.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("PlayerData/FrogDataManager.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Frog_Leaf"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace game::testing
