/*
 * Follows popups through PopupManager: opening, the back key, pausing, closing with and without
 * clips, and leaving the scene. Most effects are read from shared state, such as the time scale,
 * the sticks and the static show and close events. Tests that depend on match behaviour set the
 * current scene to the game scene first, because the fixture starts in the menu. Handlers on the
 * static events capture locals by reference, so they are removed before the test ends.
 */
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "tests/ui/PopupFixture.h"

namespace game::testing {
namespace {

using Popups = PopupFixture;

// Holds the key for one frame and releases it for another, so a second call counts as a new press.
void Back() {
    engine::Input::SetKey(engine::Key::Escape, true);
    engine::Engine::HeadlessFrame();
    engine::Input::SetKey(engine::Key::Escape, false);
    engine::Engine::HeadlessFrame();
}

TEST_F(Popups, TheCallbackSeesThePopupBeforeItShowsAndTheTopPopupIsNotOpenedTwice) {
    int shows = 0;
    PopupManager::OnShowDone.Add(this, [&shows](PopupID, Popup*) { ++shows; });
    bool wasActive = true;
    Popup* a = popups->OpenPopup<Popup>(
        PopupID::PopupComingSoon, [&](Popup* p) { wasActive = p->gameObject()->activeSelf(); });
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(wasActive) << "the callback runs before the show";
    EXPECT_TRUE(a->gameObject()->activeSelf());
    bool called = false;
    // The popup is already on top, so this call neither runs its callback nor raises OnShowDone,
    // and shows stays at 1.
    popups->OpenPopup<Popup>(PopupID::PopupComingSoon, [&](Popup*) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(shows, 1);
    PopupManager::OnShowDone.Remove(this);
}

TEST_F(Popups, BackClosesTheTopPopupFirstAndNotOneThatHoldsIt) {
    popups->OpenPopup(PopupID::PopupComingSoon);
    popups->OpenPopup(PopupID::PopupDailyGift);
    EXPECT_EQ(popups->showingPopup(), PopupID::PopupDailyGift);
    Back();
    EXPECT_EQ(popups->showingPopup(), PopupID::PopupComingSoon);
    Back();
    EXPECT_EQ(popups->showingPopup(), PopupID::None);

    popups->OpenPopup(PopupID::PopupComingSoon);
    // The game-win popup ignores back. Being on top, it also shields the popup below, so two
    // presses close neither.
    popups->OpenPopup(PopupID::PopupGameWin);
    Back();
    Back();
    EXPECT_TRUE(popups->IsPopupActive(PopupID::PopupGameWin));
    EXPECT_TRUE(popups->IsPopupActive(PopupID::PopupComingSoon)) << "nor the ones under it";
}

TEST_F(Popups, InTheMatchAPausingPopupStopsTimeAndHidesTheSticksUntilTheLastCloses) {
    BaseScene::currentSceneName = SceneName::GameScene;
    manager->setGameState(GameState::Playing);
    ASSERT_TRUE(sticks->activeSelf());
    popups->OpenPopup(PopupID::PopupComingSoon);  // pauses
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(sticks->activeSelf());
    // The time scale follows the newest popup: opening one that does not pause sets it back to 1
    // although the pausing one is still open. The sticks instead wait for the last popup to close.
    popups->OpenPopup(PopupID::PopupDailyGift);  // does not pause
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    popups->OnClosePopup(PopupID::PopupDailyGift);
    EXPECT_FALSE(sticks->activeSelf()) << "another popup is still open";
    popups->OnClosePopup(PopupID::PopupComingSoon);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(sticks->activeSelf());
}

TEST_F(Popups, APopupWithClipsClosesHalfASecondOfRealTimeAfterClose) {
    BaseScene::currentSceneName = SceneName::GameScene;
    int closed = 0;
    PopupManager::OnCloseDoneEvent.Add(this, [&closed](PopupID) { ++closed; });
    Popup* plain = popups->OpenPopup(PopupID::PopupDailyGift);
    plain->Close();
    EXPECT_EQ(closed, 1) << "without clips the close completes at once";

    Popup* animated = popups->OpenPopup(PopupID::PopupShop);
    popups->OpenPopup(PopupID::PopupComingSoon);  // pauses the game
    popups->OnClosePopup(PopupID::PopupComingSoon);
    // Opened again so that the time scale is 0 while the animated popup closes. A close timed on
    // game time would never finish.
    popups->OpenPopup(PopupID::PopupComingSoon);
    animated->Close();
    // 26 frames are about 0.43 seconds, short of the half second. The 14 frames of the next wait
    // bring it to about 0.67.
    Seconds(0.4f);
    EXPECT_TRUE(animated->gameObject()->activeSelf()) << "the close runs on real time";
    Seconds(0.2f);
    EXPECT_FALSE(animated->gameObject()->activeSelf());
    // One event each for the daily gift, the first closing of the pausing popup and the animated
    // one.
    EXPECT_EQ(closed, 3);
    PopupManager::OnCloseDoneEvent.Remove(this);
}

TEST_F(Popups, TheThemeShowsWithAPopupAndGoesWithTheLastOneInTheMatch) {
    auto* themeObject = engine::GameObject::Create("Theme");
    scene->ui_Theme = themeObject->AddComponent<UI_Theme>();
    BaseScene::currentSceneName = SceneName::GameScene;
    // Hidden by hand first, so that its return can only come from the popup.
    themeObject->SetActive(false);
    popups->OpenPopup(PopupID::PopupDailyGift);
    EXPECT_TRUE(themeObject->activeSelf());
    popups->OnClosePopup(PopupID::PopupDailyGift);
    EXPECT_FALSE(themeObject->activeSelf());
}

TEST_F(Popups, AnUnknownIdOpensNothingAndSaysSoOnce) {
    engine::LogCapture log;
    EXPECT_EQ(popups->OpenPopup(PopupID::PopupSpin), nullptr);
    EXPECT_EQ(popups->showingPopup(), PopupID::None);
    EXPECT_TRUE(log.Contains("PopupSpin"));
    // Counting line breaks catches a message that is logged twice.
    EXPECT_EQ(std::count(log.Text().begin(), log.Text().end(), '\n'), 1) << log.Text();
}

TEST_F(Popups, ADelayedOpenShowsTheLoadingPopupMeanwhile) {
    // The popup is returned at once but stays inactive until the delay is over, with the loading
    // popup on top meanwhile.
    Popup* b = popups->OpenPopup(PopupID::PopupDailyGift, {}, 0.5f);
    EXPECT_EQ(popups->showingPopup(), PopupID::PopupLoading);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    Seconds(0.6f);
    EXPECT_EQ(popups->showingPopup(), PopupID::PopupDailyGift);
    EXPECT_FALSE(popups->IsPopupActive(PopupID::PopupLoading));
}

TEST_F(Popups, ASceneChangeHidesEveryPopupWithoutTheirCloseEvents) {
    int closed = 0;
    Popup* a = popups->OpenPopup(PopupID::PopupComingSoon);
    // Listens on the popup itself: DisableAllPopup must hide it without going through its normal
    // close.
    a->onClose.Add([&closed] { ++closed; });
    popups->OpenPopup(PopupID::PopupDailyGift);
    popups->DisableAllPopup();
    EXPECT_FALSE(popups->hasPopup());
    EXPECT_EQ(closed, 0);
}

}  // namespace
}  // namespace game::testing
