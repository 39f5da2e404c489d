/*
 * Builds the surroundings a GameManager needs, with the real popup manager, ads manager and board
 * around a map that only counts calls. SetUp prepares everything but the manager; a test then
 * adjusts points, bots or ads and calls StartMatch. From there messages go in through Message and
 * come back as names in toFrogs, while OpenPopup and the ad helpers show what the player would
 * see. Delegates, run state and the storage path are global, so they are cleared around each test.
 */
#pragma once
// A game scene for the match manager: a registry with a tiny map and the three popups the
// manager opens, the scoreboard fed by frog-like test entries, a scripted advertising
// service, two sticks, and a scratch profile.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Time.h"
#include "engine/platform/AdService.h"
#include "engine/platform/ServiceClock.h"
#include "engine/platform/Storage.h"
#include "engine/ui/VirtualStick.h"
#include "game/characters/CharactorData_SO.h"
#include "game/foundation/ContentPoolable.h"
#include "game/match/CharactorList.h"
#include "game/match/GameEvent.h"
#include "game/match/GameManager.h"
#include "game/match/MapManager.h"
#include "game/match/MapPrefab.h"
#include "game/match/PointBoard.h"
#include "game/match/RunState.h"
#include "game/match/TutorialManager.h"
#include "game/profile/User.h"
#include "game/services/AdsManager.h"
#include "game/services/Services.h"
#include "game/ui/PopupEndGame.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupTryNow.h"

namespace game::testing {

// A map that only records what the manager asks of it.
struct FakeMap : MapPrefab {
    // Static because the map that runs is emitted from a template, so a test has no pointer to it.
    // SetUp sets the counters back to zero.
    static inline int inits = 0;
    static inline int starts = 0;
    static inline engine::Transform* initParent = nullptr;
    // Leaves out the base version on purpose for the test: no mesh is loaded and no food or frog
    // is spawned, so only the manager's own actions are seen.
    void Init(engine::Transform* dynamicTf) override {
        ++inits;
        initParent = dynamicTf;
    }
    void StartGame() override { ++starts; }
};

// A frog as the scoreboard sees it.
struct TestFrog : engine::Component, PointBoardEntry {
    // Shared, because the manager is given the same object as its player data. A change of points
    // made here is therefore seen by both the manager and the board.
    std::shared_ptr<CharactorData_SO> data = std::make_shared<CharactorData_SO>();
    bool bot = false;
    const CharactorData_SO* BoardData() const override { return data.get(); }
    bool IsBot() const override { return bot; }
};

// The ad service with every card up until the test closes it.
struct ScriptedAds {
    // The previous run's services are reset before the clock and the ad service are installed. Ads
    // are ready from the start unless a test calls SetReady(false).
    ScriptedAds() {
        Services::ResetRun();
        engine::ServiceClock::Install();
        engine::AdService::Install();
        SetReady(true);
        engine::AdService::Instance().SetDrawsCards(true);
    }
    // Card drawing is a setting of the global ad service, so it is switched off again for whatever
    // runs next.
    ~ScriptedAds() {
        engine::AdService::Instance().SetDrawsCards(false);
        Services::ResetRun();
    }
    // With false every load fails, so no interstitial is ever ready.
    void SetReady(bool ready) {
        // A fill rate of 1 lets every load succeed and 0 lets none, and with no load delay the
        // outcome does not depend on how many frames a test runs.
        engine::AdServiceSettings s;
        s.fillRate = ready ? 1.0 : 0.0;
        s.loadDelay = 0.0;
        s.cardSeconds = 0.0;
        engine::AdService::Instance().Configure(s);
    }
    // Tells whether an interstitial was considered at all, which a test cannot see from Showing
    // when no ad was ready.
    int ReadyQueries() const {
        return engine::AdService::Instance().CountsOf(engine::AdKind::Interstitial).readyChecks;
    }
    bool Showing() const { return engine::AdService::Instance().Card().showing; }
    void Close() { engine::AdService::Instance().Close(); }
};

// Tests fill in what differs from the default scene between SetUp and StartMatch; after that the
// match is running.
class MatchFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // A writable array and not a pointer to a literal, because mkdtemp replaces the six X
        // characters in place. The directory is new for each test.
        char pattern[] = "/tmp/pb-match-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        engine::Storage::SetDataDirOverride(dir_.string());
        RunState::ResetAll();
        engine::Random::Seed(11);
        FakeMap::inits = FakeMap::starts = 0;
        FakeMap::initParent = nullptr;

        // The names in the JSON must match the list added to the registry below. The popups start
        // inactive, so none is on screen before the manager opens it.
        auto loaded = engine::TemplateLibrary::LoadJson(nlohmann::json::parse(R"({"templates": [
            {"name": "Map_Test", "components": [{"type": "FakeMap", "index": 0}]},
            {"name": "PopupEndGame", "active": false,
             "components": [{"type": "PopupEndGame", "popupID": "PopupEndGame"}]},
            {"name": "PopupTryNow", "active": false,
             "components": [{"type": "PopupTryNow", "popupID": "PopupTryNow"}]},
            {"name": "PopupRevive", "active": false,
             "components": [{"type": "Popup", "popupID": "PopupRevive", "isShowBanner": false}]}
        ]})"),
                                                        "MatchTest.json");
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        registry = engine::GameObject::Create("Content")->AddComponent<ContentPoolable>();
        for (const char* name : {"Map_Test", "PopupEndGame", "PopupTryNow", "PopupRevive"})
            registry->AddEntry(engine::TemplateLibrary::Find(name), "Test");

        popups = engine::GameObject::Create("Popups")->AddComponent<PopupManager>();
        // The ad service is installed before the AdsManager component is added, so the component
        // never meets a scene without one.
        ads = std::make_shared<ScriptedAds>();
        engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
        board = engine::GameObject::Create("PointBoard")->AddComponent<PointBoard>();
        tutorial = engine::GameObject::Create("Tutorial")->AddComponent<TutorialManager>();
        sticks = engine::GameObject::Create("Joystick");
        moveStick = engine::GameObject::CreateChild("Movement", sticks->transform())
                        ->AddComponent<engine::VirtualStick>();
        jumpStick = engine::GameObject::CreateChild("Jump", sticks->transform())
                        ->AddComponent<engine::VirtualStick>();
        staticTf = &engine::GameObject::Create("Static")->transform();
        dynamicTf = &engine::GameObject::Create("Dynamic")->transform();
        // Created but not yet on the board; StartMatch adds it after the manager's first frame.
        player = MakeFrog("Player", false, 0);

        User& user = User::Instance();
        // The default profile is that of a player who has finished the tutorial and played before.
        // A test for a newcomer has to change it before StartMatch.
        user.SetTutCompleted(true);
        user.SetItem(ItemID::PlayCount, 3);
        user.SetJoystickPos(true);
        GameEvent::ClearDelegates();  // nothing of the set-up listens
    }

    // The ads object is released later, together with the fixture, and its destructor resets the
    // services.
    void TearDown() override {
        RunState::ResetAll();
        engine::Storage::SetDataDirOverride("");
        std::filesystem::remove_all(dir_);
    }

    // The manager of the scene; its first frame starts the match.
    void StartMatch() {
        // The fields are filled after the component is added but before the first frame, which
        // starts the match and needs them.
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->playerData = player->data;
        manager->staticTf = staticTf;
        manager->dynamicTf = dynamicTf;
        manager->joystick = sticks;
        manager->moveUJoystick = moveStick;
        manager->jumpUJoystick = jumpStick;
        Frames(1);
        // The frogs join the board once the map has spawned them.
        board->charactorList->Add(player->gameObject());
        // Only bots already in the list are added. The player joins before them, and since ties go
        // to the frog that joined first, the player wins a tie with a bot.
        for (TestFrog* bot : bots) board->charactorList->Add(bot->gameObject());
        // Recorded from here on: what the manager tells the frogs.
        GameEvent::OnAllCharactorMessage.Add(
            [this](CharactorMessageID m) { toFrogs.push_back(ToString(m)); });
    }

    // Makes a frog without listing it anywhere: a test has to put a bot into bots itself for
    // StartMatch to add it to the board.
    TestFrog* MakeFrog(const std::string& name, bool bot, int point) {
        auto* frog = engine::GameObject::Create(name)->AddComponent<TestFrog>();
        frog->bot = bot;
        frog->data->point = point;
        return frog;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::HeadlessFrame();
    }
    // Frames covering `seconds` of time, plus one for the routine to resume.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f) + 2); }

    // Speaks to the manager on its own channel; the manager's answers to the frogs use another one
    // and end up in toFrogs.
    static void Message(CharactorMessageID m) { GameEvent::OnGameManagerMessage.Invoke(m); }

    // Gives the last popup in the manager's list of open ones, or null if none is open.
    Popup* OpenPopup() const {
        const std::vector<Popup*> open = popups->GetOpeningPopups();
        return open.empty() ? nullptr : open.back();
    }

    std::filesystem::path dir_;
    ContentPoolable* registry = nullptr;
    PopupManager* popups = nullptr;
    std::shared_ptr<ScriptedAds> ads;
    PointBoard* board = nullptr;
    TutorialManager* tutorial = nullptr;
    engine::GameObject* sticks = nullptr;
    engine::VirtualStick* moveStick = nullptr;
    engine::VirtualStick* jumpStick = nullptr;
    engine::Transform* staticTf = nullptr;
    engine::Transform* dynamicTf = nullptr;
    TestFrog* player = nullptr;  // 0 points until a test says otherwise
    // To be filled before StartMatch, which reads it once.
    std::vector<TestFrog*> bots;
    GameManager* manager = nullptr;
    std::vector<std::string> toFrogs;
};

}  // namespace game::testing
