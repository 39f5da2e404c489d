#pragma once
// The shipped item templates plus the match screen's overlay and counters (Hud.json), a
// silent audio device that records sounds, and frogs reduced to what the scoreboard and
// the counters read: a scene object with a working record.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/platform/Audio.h"
#include "game/characters/CharactorData_SO.h"
#include "game/match/CharactorList.h"
#include "game/match/PointBoardEntry.h"
#include "match/MatchContentFixture.h"

namespace game::testing {

struct BoardFrog : engine::Component, PointBoardEntry {
    std::shared_ptr<CharactorData_SO> data = std::make_shared<CharactorData_SO>();
    bool bot = true;
    const CharactorData_SO* BoardData() const override { return data.get(); }
    bool IsBot() const override { return bot; }
};

class HudFixture : public MatchContentFixture {
  protected:
    void SetUp() override {
        MatchContentFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);
        SharedCharactorList()->Clear();
        Register("Templates/Hud");
        audio = &static_cast<engine::SilentAudioDevice&>(
            engine::Audio::SetDevice(std::make_unique<engine::SilentAudioDevice>()));
    }
    void TearDown() override {
        SharedCharactorList()->Clear();
        engine::Audio::SetDevice(std::make_unique<engine::SilentAudioDevice>());
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        MatchContentFixture::TearDown();
    }

    // A scene copy of a Hud template.
    static engine::GameObject* Place(const char* templ) {
        engine::GameObject* t = Content::GetPrefab(templ);
        EXPECT_NE(t, nullptr) << templ;
        return t ? engine::GameObject::Instantiate(*t) : nullptr;
    }

    static BoardFrog* Frog(const std::string& name, int point) {
        auto* frog = engine::GameObject::Create(name)->AddComponent<BoardFrog>();
        frog->data->playerName.SetValue(name);
        frog->data->point.SetValue(point);
        return frog;
    }
    static void Join(BoardFrog* frog) { SharedCharactorList()->Add(frog->gameObject()); }
    static void Leave(BoardFrog* frog) { SharedCharactorList()->Remove(frog->gameObject()); }

    int Played(const std::string& sound) const {
        return static_cast<int>(std::count(audio->played.begin(), audio->played.end(), sound));
    }

    engine::SilentAudioDevice* audio = nullptr;
};

}  // namespace game::testing
