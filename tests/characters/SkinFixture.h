#pragma once
// The frog match of FrogMatchFixture with the skins and the overlay templates registered,
// a silent audio device that records sounds, and a probe module that records the states a
// frog's root hands to its modules, with their game time.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/FrogMatchFixture.h"
#include "engine/core/Time.h"
#include "engine/platform/Audio.h"
#include "game/characters/BaseCharactorModule.h"
#include "game/foundation/Item.h"

namespace game::testing {

struct StateProbe : BaseCharactorModule {
    std::vector<std::pair<CharactorState, double>> seen;
    StateProbe() { hearsEveryChange_ = true; }
    void ChangeState(State newState, State oldState, BaseCharactor* sender,
                     TransferDataPtr transferData) override {
        if (sender != nullptr && sender == static_cast<BaseCharactor*>(root))
            seen.emplace_back(newState, engine::Time::time());
        BaseCharactorModule::ChangeState(newState, oldState, sender, std::move(transferData));
    }
    // Game time at which the state first arrived; -1 when it never did.
    double FirstTime(CharactorState s) const {
        for (const auto& [state, t] : seen)
            if (state == s) return t;
        return -1.0;
    }
    int Count(CharactorState s) const {
        return static_cast<int>(
            std::count_if(seen.begin(), seen.end(), [s](const auto& e) { return e.first == s; }));
    }
};

class SkinFixture : public FrogMatchFixture {
  protected:
    void SetUp() override {
        FrogMatchFixture::SetUp();
        Register("Templates/Skins");
        Register("Templates/Hud");
        audio = &static_cast<engine::SilentAudioDevice&>(
            engine::Audio::SetDevice(std::make_unique<engine::SilentAudioDevice>()));
    }
    void TearDown() override {
        engine::Audio::SetDevice(std::make_unique<engine::SilentAudioDevice>());
        FrogMatchFixture::TearDown();
    }

    // A frog from a frog template standing for a participant with frog `frog`; set up.
    MainCharactor* SpawnFrog(const char* templ, const engine::Vec3& pos,
                             ItemID frog = ItemID::Frog_Blue) {
        engine::GameObject* t = Content::GetPrefab(templ);
        EXPECT_NE(t, nullptr) << templ;
        if (t == nullptr) return nullptr;
        auto* root = Content::Emit<MainCharactor>(t->GetComponent<MainCharactor>());
        if (root->isEnemy) root->playerInfo = std::make_shared<PlayerInfo>("Bot", "", frog);
        auto record = std::make_shared<CharactorData_SO>(*FrogDataManager::Instance().Get(frog));
        record->usingWeapon = ItemID::Iron_Sword;
        root->dataSave = record;
        root->transform().setPosition(pos);
        root->transform().setRotation(engine::QuatIdentity());
        root->Setup(false, false);
        return root;
    }

    // A probe appended to the frog's modules (it sees every change the root broadcasts).
    static StateProbe* Probe(MainCharactor* frog) {
        auto* probe =
            engine::GameObject::CreateChild("Probe", frog->transform())->AddComponent<StateProbe>();
        frog->AddModule(probe);
        return probe;
    }

    int Played(const std::string& sound) const {
        return static_cast<int>(std::count(audio->played.begin(), audio->played.end(), sound));
    }

    static bool Listed(const ILiveContent* live) {
        return std::find(ILiveContent::all.begin(), ILiveContent::all.end(), live) !=
               ILiveContent::all.end();
    }
    static int LiveCrowns() {
        return static_cast<int>(ILiveContent::GetAll<Item>([](Item* i) {
                                    return i->id == ItemID::CrownVang ||
                                           i->id == ItemID::CrownBac || i->id == ItemID::CrownDong;
                                }).size());
    }

    engine::SilentAudioDevice* audio = nullptr;
};

}  // namespace game::testing
