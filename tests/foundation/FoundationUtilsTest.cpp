/*
 * Exercises the small game helpers: tag names, enum listing, coloured log lines, transform reset,
 * scene survival, locale setup, sprite lookup and the symbol mask. The engine's objects and scenes
 * are process-wide, so each test that creates objects resets the engine before and after, either
 * itself or through the mask fixture. Failures that the helpers report only in the log are read
 * back through a log capture, which has to be alive before the call under test.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <locale>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/foundation/Content.h"
#include "game/foundation/DontDestroy.h"
#include "game/foundation/EnumUtil.h"
#include "game/foundation/MyDebug.h"
#include "game/foundation/SDSMask.h"
#include "game/foundation/SpriteManager.h"
#include "game/foundation/TagManager.h"
#include "game/foundation/Utils.h"

namespace game {
namespace {

TEST(TagManagerTest, EveryTagHasItsText) {
    const struct {
        TagID id;
        const char* text;
    } table[] = {{TagID::Charactor, "Charactor"}, {TagID::Enemy, "Enemy"},
                 {TagID::Food, "Food"},           {TagID::Bullet, "Bullet"},
                 {TagID::Default, "Default"},     {TagID::Untagged, "Untagged"}};
    for (const auto& row : table) EXPECT_EQ(TagManager::Get(row.id), row.text);
    // A value outside the table must still yield a text, and it is the same one that Untagged
    // gives.
    EXPECT_EQ(TagManager::Get(static_cast<TagID>(77)), "Untagged");
}

TEST(EnumUtilTest, ValuesAscendAndNonEnumerationsAreRejected) {
    // The comparison is order-sensitive: the tags must come back in ascending value, as a complete
    // list.
    EXPECT_EQ(EnumUtil::GetEnumValues<TagID>(),
              (std::vector<TagID>{TagID::Charactor, TagID::Enemy, TagID::Food, TagID::Bullet,
                                  TagID::Default, TagID::Untagged}));
    const auto items = EnumUtil::GetEnumValues<ItemID>();
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end()));
    EXPECT_EQ(items.front(), ItemID::None);
    // Any type is accepted at compile time, so a non-enumeration is turned away only when the call
    // runs, by an exception.
    EXPECT_THROW(EnumUtil::GetEnumValues<int>(), std::invalid_argument);
}

TEST(MyDebugTest, LinesAreWrappedInTheirColourTags) {
    engine::LogCapture log;
    MyDebug::Green("go");
    MyDebug::Red("stop");
    MyDebug::Yellow("wait");
    MyDebug::Orange("hm");
    EXPECT_TRUE(log.Contains("<color=green>go</color>"));
    EXPECT_TRUE(log.Contains("<color=red>stop</color>"));
    EXPECT_TRUE(log.Contains("<color=yellow>wait</color>"));
    EXPECT_TRUE(log.Contains("<color=orange>hm</color>"));
}

TEST(UtilsTest, ResetPutsTheTransformBackToIdentity) {
    engine::Engine::Reset();
    auto* o = engine::GameObject::Create("o");
    o->transform().setLocalPosition(engine::Vec3(1, 2, 3));
    // A quarter turn gives a quaternion w of about 0.707, so the later check for w near 1 can only
    // pass if the rotation was really reset.
    o->transform().setLocalEulerAngles(engine::Vec3(0, 90, 0));
    o->transform().setLocalScale(engine::Vec3(3));
    Utils::Reset(o->transform());
    EXPECT_EQ(o->transform().localPosition(), engine::Vec3(0));
    EXPECT_EQ(o->transform().localScale(), engine::Vec3(1));
    EXPECT_NEAR(o->transform().localRotation().w, 1.0f, 1e-6);
    EXPECT_TRUE(Utils::IsNullOrEmpty(""));
    // The cast gives the null the type const char*, so the call tests a null C string rather than
    // a bare nullptr.
    EXPECT_TRUE(Utils::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(Utils::IsNullOrEmpty("x"));
    engine::Engine::Reset();
}

TEST(DontDestroyTest, TheObjectSurvivesASceneChangeFromItsFirstFrame) {
    engine::Engine::Reset();
    // The next scene builds nothing, so whatever is alive after the change was carried over from
    // the old one.
    engine::SceneManager::Register("Next", [](engine::Scene&) {});
    auto* kept = engine::GameObject::Create("kept");
    kept->AddComponent<DontDestroy>();
    auto* dropped = engine::GameObject::Create("dropped");
    // One frame runs before the load, giving the component its chance to mark its object as
    // persistent.
    engine::Engine::HeadlessFrame();
    // Weak references turn false once their object is destroyed. The raw pointers could not be
    // checked after the scene change.
    engine::Weak<engine::GameObject> keptRef(kept), droppedRef(dropped);
    engine::SceneManager::LoadScene("Next");
    engine::Engine::HeadlessFrame();
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(droppedRef);
    engine::Engine::Reset();
}

TEST(StartRuntimeTest, NumberTextsUseTheInvariantCulture) {
    Content::StartRuntime();
    char text[16];
    // snprintf follows the C locale while the stream below follows the global C++ locale, so both
    // have to be checked. A culture with a decimal comma would give "1,50" here.
    std::snprintf(text, sizeof text, "%.2f", 1.5);
    EXPECT_STREQ(text, "1.50");
    std::ostringstream out;
    out << 1234567.5;
    // Streams print six significant digits by default, so 1234567.5 becomes 1.23457e+06. The
    // decimal point is the part that depends on the locale.
    EXPECT_EQ(out.str(), "1.23457e+06");
    EXPECT_EQ(std::locale().name(), "C");
}

TEST(SpriteManagerTest, LooksUpTheMainAndFurtherSprites) {
    SpriteManager m;
    m.itemSprites.emplace_back(ItemID::ConBo, "Icons/ConBo");
    m.itemSprites.back().others = {"Icons/ConBo_Gold"};
    // A second entry with the same id must stay hidden: lookup settles on the first match and does
    // not merge the two.
    m.itemSprites.emplace_back(ItemID::ConBo, "Icons/Shadowed");
    // The assertion ends the test on null, before the next line dereferences the pointer.
    ASSERT_NE(m.GetSprite(ItemID::ConBo, 0), nullptr);
    EXPECT_EQ(*m.GetSprite(ItemID::ConBo, 0), "Icons/ConBo");
    // Index 0 is the main sprite and index n is others[n - 1], so with one further sprite index 1
    // is the last valid one. Index 2 gives null instead of running on into the shadowed entry.
    EXPECT_EQ(*m.GetSprite(ItemID::ConBo, 1), "Icons/ConBo_Gold");
    EXPECT_EQ(m.GetSprite(ItemID::ConBo, 2), nullptr);
    EXPECT_EQ(m.GetSprite(ItemID::Tao, 0), nullptr);
}

TEST(SpriteManagerTest, TheShippedCatalogueLoadsAndAMissingOneIsEmpty) {
    // Drops any catalogue already loaded, so that Instance() has to load it while the log is being
    // captured.
    SpriteManager::Unload();
    engine::LogCapture log;
    const SpriteManager& m = SpriteManager::Instance();
    EXPECT_EQ(&m, &SpriteManager::Instance());
    EXPECT_FALSE(m.itemSprites.empty()) << log.Text();
    EXPECT_NE(m.GetSprite(ItemID::Frog_Blue), nullptr);
    // A missing catalogue is no hard error: the result is empty and the log names the path.
    EXPECT_TRUE(SpriteManager::Load("Managers/NoSuchCatalogue").itemSprites.empty());
    EXPECT_TRUE(log.Contains("NoSuchCatalogue"));
    SpriteManager::Unload();
}

class SDSMaskTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
    // The mask wakes with its requirements already set, as a copy of a template does.
    static engine::Weak<engine::GameObject> Masked(std::vector<std::string> requirements) {
        auto* o = engine::GameObject::Create("masked");
        // Adding a component to an active object would wake it at once, with an empty requirement
        // list. Keeping the object inactive delays that until the list is filled.
        o->SetActive(false);
        o->AddComponent<SDSMask>()->requirements = std::move(requirements);
        o->SetActive(true);
        // The caller gets a weak reference because the mask may have destroyed the object during
        // SetActive(true). No frame runs before the tests look at it, so the destruction must show
        // at once.
        return o;
    }
};

TEST_F(SDSMaskTest, WithoutRegistryTheMaskLogsAndLeavesTheObject) {
    engine::LogCapture log;
    // The fixture's reset left no Content object, so the mask has nothing to compare with. It
    // keeps the object instead of treating the symbol as missing.
    auto o = Masked({"ADS"});
    EXPECT_TRUE(log.Contains("Content manager is not found"));
    EXPECT_TRUE(o);
}

TEST_F(SDSMaskTest, AMissingSymbolRemovesTheObject) {
    auto* registry = engine::GameObject::Create("Content")->AddComponent<Content>();
    registry->SDSymbols = {"ADS", "IAP"};
    // All requirements must be present, in any order, and an empty list is always met. In the last
    // case "ADS" is found but "VIP" is not, and one missing symbol is enough to remove the object.
    EXPECT_TRUE(Masked({"IAP", "ADS"}));
    EXPECT_TRUE(Masked({}));
    EXPECT_FALSE(Masked({"ADS", "VIP"}));
}

}  // namespace
}  // namespace game
