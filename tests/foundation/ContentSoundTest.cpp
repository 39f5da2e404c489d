/*
 * Checks that ContentSound turns logical names into sounds and gathers the names that an object's
 * components ask for. Playback is observed through the list kept by the silent audio output, so no
 * sound hardware is involved. The fixture fills the mapping while the object is inactive and
 * activates it afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Audio.h"
#include "game/foundation/ContentSound.h"
#include "game/foundation/ISounded.h"

namespace game {
namespace {

struct Weapon : engine::Component, ISounded {
    // "Attack" appears twice, once inside a nested list, to show that duplicates are removed
    // across levels.
    AnyList GetSoundNames() const override {
        return {std::string("Attack"), AnyList{std::string("Hit"), std::string("Attack")}};
    }
};
struct Body : engine::Component, ISounded {
    // The 7 is not a string and must be left out of the names.
    AnyList GetSoundNames() const override { return {std::string("Die"), 7}; }
};

class ContentSoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Reset();
        // Detaches a real device, since the tests read what was played from the silent one.
        engine::Audio::SetDevice(nullptr);
        auto* o = engine::GameObject::Create("weapon");
        o->SetActive(false);
        sound = o->AddComponent<ContentSound>();
        sound->clips = {{"Attack", "Swing"}, {"Hit", "Thud"}};
        o->SetActive(true);
    }
    void TearDown() override { engine::Engine::Reset(); }
    static std::vector<std::string>& Played() { return engine::Audio::Silent()->played; }

    ContentSound* sound = nullptr;
};

TEST_F(ContentSoundTest, MappedNamesPlayTheirSoundAndUnmappedOnesNothing) {
    sound->Play("Attack");
    sound->Play("Jump");
    bool held = true;
    sound->PlayWhile("Hit", [&] { return held; });
    // "Jump" has no mapping and leaves no trace. PlayWhile starts its sound straight away, so no
    // frame has to run first.
    EXPECT_EQ(Played(), (std::vector<std::string>{"Swing", "Thud"}));
}

TEST_F(ContentSoundTest, OutsideTheSessionModeAnUnmappedNameIsAnError) {
    // With the flag off, an unmapped name still plays nothing but is now reported in the log.
    sound->onlyDuringSession = false;
    engine::LogCapture log;
    sound->Play("Jump");
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(log.Contains("no sound for \"Jump\""));
}

TEST_F(ContentSoundTest, ClipNamesAreTheSortedDistinctNamesOfTheObjectsComponents) {
    sound->gameObject()->AddComponent<Weapon>();
    sound->gameObject()->AddComponent<Body>();
    // "Die" comes from the second component yet stands between the other two, so the sorting
    // covers the object as a whole.
    EXPECT_EQ(sound->GetClipNames(), (std::vector<std::string>{"Attack", "Die", "Hit"}));
}

}  // namespace
}  // namespace game
