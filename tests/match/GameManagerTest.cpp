/*
 * Runs whole matches against the game manager and checks what comes out: its state, the messages
 * passed on to the frogs, the log, the popups and the ad queries. A test first arranges points,
 * bots and saved values, then calls StartMatch, sends messages such as StartGame or PlayerDie, and
 * lets time pass in frames or seconds. The play count, the tutorial flag and any bots go in before
 * StartMatch, because the clock length and the way the match opens depend on them. Three
 * parameterised suites cover the end of the clock, the end-of-match ad and the player's death,
 * with cases on both sides of each limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "match/MatchFixture.h"

namespace game::testing {
namespace {

using Msg = CharactorMessageID;

// Each search resumes one character after the last hit, so the loop moves on and ends at npos. The
// searched prefix stops before the state's name, so a change to any state counts.
int StateLines(const engine::LogCapture& log) {
    int n = 0;
    for (std::size_t at = log.Text().find("+++++ game state "); at != std::string::npos;
         at = log.Text().find("+++++ game state ", at + 1))
        ++n;
    return n;
}

// ---------------------------------------------------------------- start and states

TEST_F(MatchFixture, StartPlacesAndStartsTheMapAndWaitsForThePlayer) {
    StartMatch();
    // The lines below dereference the map, so a missing one has to stop the test here.
    ASSERT_NE(manager->curMap.Get(), nullptr);
    EXPECT_EQ(manager->curMap->transform().parent(), staticTf);
    EXPECT_EQ(manager->curMap->transform().localPosition(), engine::Vec3(0.0f));
    EXPECT_EQ(FakeMap::inits, 1);
    // The map object hangs under staticTf, but the parent handed to its init is dynamicTf.
    // Swapping the two would fail either here or at the parent check above.
    EXPECT_EQ(FakeMap::initParent, dynamicTf);
    EXPECT_EQ(FakeMap::starts, 1);
    EXPECT_EQ(manager->gameState(), GameState::Wait);
    EXPECT_FLOAT_EQ(manager->playingTime.Value(), GameManager::playTime);
    EXPECT_FALSE(manager->isRevived);

    Message(Msg::StartGame);
    EXPECT_EQ(manager->gameState(), GameState::Playing);
    // The whole list is compared, so a repeated or additional message fails as well as a missing
    // one.
    EXPECT_EQ(toFrogs, std::vector<std::string>{"StartGame"});
    EXPECT_TRUE(sticks->activeSelf());
}

TEST_F(MatchFixture, FirstMatchesAreShort) {
    // A count of 2 still gets the short clock, while the fixture's own setup gets playTime, as the
    // test above shows.
    User::Instance().SetItem(ItemID::PlayCount, 2);
    StartMatch();
    EXPECT_FLOAT_EQ(manager->playingTime.Value(), GameManager::playTimeTut);
}

TEST_F(MatchFixture, SettingTheCurrentStateLogsAndSendsNothing) {
    StartMatch();
    Message(Msg::StartGame);
    // The first StartGame has already been recorded; without clearing it the emptiness check below
    // would fail.
    toFrogs.clear();
    engine::LogCapture log;
    manager->setGameState(GameState::Playing);
    // The same state is requested by both routes, the setter and the message, and neither may log
    // or reach the frogs again.
    Message(Msg::StartGame);
    EXPECT_EQ(StateLines(log), 0);
    EXPECT_TRUE(toFrogs.empty());

    // A real change as the counter-check: it shows that the capture does see state lines, so the
    // zero above means something.
    manager->setGameState(GameState::Pause);
    EXPECT_TRUE(log.Contains("+++++ game state Pause"));
    EXPECT_FALSE(sticks->activeSelf());
}

TEST_F(MatchFixture, MessageHandlerIsSubscribedOnce) {
    StartMatch();
    // A second first-frame set-up (a scene re-entered) must not double the handler.
    manager->Start();
    // With two subscriptions each message would be handled twice, so a repeated Start has to leave
    // the count at one.
    EXPECT_EQ(GameEvent::OnGameManagerMessage.Count(), 1u);
    EXPECT_EQ(GameEvent::OnJoystickPosChanged.Count(), 1u);
}

// ---------------------------------------------------------------- clock

TEST_F(MatchFixture, ClockRunsOnlyWhilePlayingAndUnpaused) {
    StartMatch();
    Frames(30);  // Wait: the player's frog is not in yet
    EXPECT_FLOAT_EQ(manager->playingTime.Value(), 75.0f);
    EXPECT_FLOAT_EQ(manager->matchTime, 0.0f);

    Message(Msg::StartGame);
    // Sixty frames of 1/60 s make one second: 75 falls to 74 and matchTime rises from 0 to 1. The
    // comparison has a tolerance because sixty small float steps add up rounding error.
    Frames(60);
    EXPECT_NEAR(manager->playingTime.Value(), 74.0f, 1e-3);
    EXPECT_NEAR(manager->matchTime, 1.0f, 1e-3);

    // The state stays Playing here, so it is the time scale alone that stops the clock.
    engine::Time::setTimeScale(0.0f);
    Frames(30);
    EXPECT_NEAR(manager->playingTime.Value(), 74.0f, 1e-3);
    // The scale goes back to 1 before the death is tested; otherwise the clock would stand still
    // for the wrong reason.
    engine::Time::setTimeScale(1.0f);

    // Dead with the revive on offer: the clock waits for the answer.
    player->data->point = 150;
    // The 150 points clear the 100 needed for a revive offer. With fewer, this message would end
    // the match as a loss and the state asserted next would not be reached.
    Message(Msg::PlayerDie);
    ASSERT_EQ(manager->gameState(), GameState::PlayerDie);
    // One second is still short of the 1.5 s after which the offer opens, so this covers the wait
    // before the popup.
    Frames(60);
    EXPECT_NEAR(manager->playingTime.Value(), 74.0f, 1e-3);
    EXPECT_NEAR(manager->matchTime, 1.0f, 1e-3);
}

TEST_F(MatchFixture, ClockCountsTheFixedStepNotTheFrameTime) {
    StartMatch();
    Message(Msg::StartGame);
    // Slow frames still take one fixed step each off the clock.
    for (int i = 0; i < 10; ++i) engine::Engine::Frame(0.1f, 0.1f);
    // Ten steps of 1/60 s take about 0.167 s and leave 74.833. Counting the 0.1 s frame time
    // instead would leave 74.0, far outside the tolerance.
    EXPECT_NEAR(manager->playingTime.Value(), 75.0f - 10.0f / 60.0f, 1e-4);
}

TEST_F(MatchFixture, PlayingTimeIsASharedCell) {
    StartMatch();
    ASSERT_TRUE(manager->playingTime.IsLinked());
    float seen = 0.0f;
    manager->playingTime.AddListener(this, [&seen](const float& v) { seen = v; });
    Message(Msg::StartGame);
    // A single playing frame changes the cell and so calls the listener. As seen starts at 0, it
    // can match the clock only if that call happened.
    Frames(1);
    EXPECT_FLOAT_EQ(seen, manager->playingTime.Value());
}

// ---------------------------------------------------------------- end of match

struct EndCase {
    const char* name;
    int playerPoint;
    int botPoint;
    // True puts the player behind the bot on the board, which matters when the points are equal.
    bool botJoinsFirst;
    GameState result;
};

// Joins the match fixture with the case table, so each EndCase runs in a freshly set up match.
class EndOfClock : public MatchFixture, public ::testing::WithParamInterface<EndCase> {};

// Lets the clock run out and expects the board's leader to decide between Win and Lose. With equal
// points the frog that joined first leads, so a 30 to 30 tie is a win or a loss depending on the
// order alone.
TEST_P(EndOfClock, LeaderDecides) {
    const EndCase& c = GetParam();
    player->data->point = c.playerPoint;
    TestFrog* bot = MakeFrog("Bot", true, c.botPoint);
    if (c.botJoinsFirst) {
        bots.push_back(bot);
        StartMatch();
        // Move the player behind the bot on the board.
        board->charactorList->Remove(player->gameObject());
        // Removing and adding again puts the player at the end of the list, so the bot now counts
        // as the first to join.
        board->charactorList->Add(player->gameObject());
    } else {
        bots.push_back(bot);
        StartMatch();
    }
    Message(Msg::StartGame);
    // One step of about 0.0167 s leaves 0.0133, so the match is still on after the first frame.
    // The second step takes the clock below zero and ends it.
    manager->playingTime = 0.03f;
    Frames(1);
    EXPECT_EQ(manager->gameState(), GameState::Playing);
    Frames(1);
    EXPECT_EQ(manager->gameState(), c.result);
    EXPECT_EQ(toFrogs.back(), "EndGame");
}

// The case names become part of the test names, so they have to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndOfClock,
    ::testing::Values(EndCase{"PlayerAhead", 50, 40, false, GameState::Win},
                      EndCase{"BotAhead", 40, 50, false, GameState::Lose},
                      EndCase{"TieGoesToTheFirstToJoinPlayer", 30, 30, false, GameState::Win},
                      EndCase{"TieGoesToTheFirstToJoinBot", 30, 30, true, GameState::Lose}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MatchFixture, EndCheckOnlyWhilePlaying) {
    StartMatch();
    // Called directly rather than through a frame, so it is the check itself that has to leave a
    // waiting match alone.
    manager->CheckEndGame();
    EXPECT_EQ(manager->gameState(), GameState::Wait);
}

TEST_F(MatchFixture, EmptyBoardAtTimeOutIsALoss) {
    StartMatch();
    // Emptied after StartMatch, so that no frog is left to lead when the time runs out.
    board->charactorList->Clear();
    Message(Msg::StartGame);
    engine::LogCapture log;
    // Less than one step of 1/60 s, so the very next frame ends the match.
    manager->playingTime = 0.01f;
    Frames(1);
    EXPECT_EQ(manager->gameState(), GameState::Lose);
    EXPECT_TRUE(log.Contains("names no winner"));
}

struct AdCase {
    const char* name;
    GameState end;
    int playerPoint;
    // Both wins in the table ask for an ad, whatever the points. A loss asks at 99 points but not
    // at 100 or more.
    bool asksForAd;
};

class EndRoutine : public MatchFixture, public ::testing::WithParamInterface<AdCase> {};

TEST_P(EndRoutine, InterstitialOnlyWhenItFits) {
    const AdCase& c = GetParam();
    player->data->point = c.playerPoint;
    ads->SetReady(false);  // the failure path continues at once
    StartMatch();
    Message(Msg::StartGame);
    // Setting the state directly skips the clock and the board, so points and result can be
    // combined freely, such as a win with 10 points.
    manager->setGameState(c.end);
    Seconds(1.0f);
    EXPECT_EQ(OpenPopup(), nullptr) << "the end waits 1.5 s of real time";
    Seconds(0.5f);
    // No ad is ready, so none can appear; the count of readiness queries is what shows whether one
    // was wanted.
    EXPECT_EQ(ads->ReadyQueries(), c.asksForAd ? 1 : 0);
    auto* end = dynamic_cast<PopupEndGame*>(OpenPopup());
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->isWin, c.end == GameState::Win);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndRoutine,
                         ::testing::Values(AdCase{"WinWithManyPoints", GameState::Win, 500, true},
                                           AdCase{"WinWithFewPoints", GameState::Win, 10, true},
                                           AdCase{"LossWith99", GameState::Lose, 99, true},
                                           AdCase{"LossWith100", GameState::Lose, 100, false},
                                           AdCase{"LossWithMore", GameState::Lose, 250, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MatchFixture, EndPopupWaitsForTheInterstitialToClose) {
    // Counts popups that have finished showing, so a second end popup is noticed even if it looks
    // just like the first.
    int shows = 0;
    PopupManager::OnShowDone.Add(this, [&shows](PopupID, Popup*) { ++shows; });
    StartMatch();
    Message(Msg::StartGame);
    manager->setGameState(GameState::Win);
    Seconds(1.5f);
    ASSERT_EQ(ads->ReadyQueries(), 1);
    Frames(2);
    ASSERT_TRUE(ads->Showing());
    // Half a second with the ad still up: the end popup must depend on the ad closing, not on a
    // timer.
    Frames(30);
    EXPECT_EQ(OpenPopup(), nullptr);

    ads->Close();
    Frames(1);
    auto* end = dynamic_cast<PopupEndGame*>(OpenPopup());
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->isWin);
    // A second close of the same card does not open a second popup.
    ads->Close();
    Frames(2);
    EXPECT_EQ(shows, 1);
    // The handler refers to the local counter, so it is removed before that counter goes out of
    // scope.
    PopupManager::OnShowDone.Remove(this);
}

TEST_F(MatchFixture, EndCleansUpTheScene) {
    ads->SetReady(false);
    StartMatch();
    Message(Msg::StartGame);
    ASSERT_EQ(ILiveContent::all.size(), 1u);  // the map
    engine::LogCapture log;
    manager->setGameState(GameState::Lose);
    Seconds(1.5f);
    EXPECT_TRUE(log.Contains("Clean up scene"));
    EXPECT_TRUE(ILiveContent::all.empty());
    // The manager has unsubscribed, so a message sent after the clean-up no longer reaches it.
    EXPECT_EQ(GameEvent::OnGameManagerMessage.Count(), 0u);
    // The end popup has to open even though the scene behind it has been cleaned up.
    ASSERT_NE(dynamic_cast<PopupEndGame*>(OpenPopup()), nullptr);
}

// ---------------------------------------------------------------- death and revive

struct DeathCase {
    const char* name;
    int playCount;
    int point;
    // Takes both a play count of at least 1 and at least 100 points: 1 with 100 gets the offer,
    // while 1 with 99 and 0 with 500 do not.
    bool offered;
};

class PlayerDeath : public MatchFixture, public ::testing::WithParamInterface<DeathCase> {};

// Follows a death down both paths. Without an offer the state is Lose as soon as the message
// returns; with one the state stays PlayerDie until the popup opens 1.5 s later.
TEST_P(PlayerDeath, ReviveOfferOrLoss) {
    const DeathCase& c = GetParam();
    User::Instance().SetItem(ItemID::PlayCount, c.playCount);
    player->data->point = c.point;
    StartMatch();
    Message(Msg::StartGame);
    // Drops the earlier StartGame, so that the front of the list is the first message caused by
    // the death.
    toFrogs.clear();
    Message(Msg::PlayerDie);
    ASSERT_FALSE(toFrogs.empty());
    EXPECT_EQ(toFrogs.front(), "PlayerDie");
    if (!c.offered) {
        EXPECT_EQ(manager->gameState(), GameState::Lose);
        EXPECT_EQ(toFrogs, (std::vector<std::string>{"PlayerDie", "EndGame"}));
        return;
    }
    EXPECT_EQ(manager->gameState(), GameState::PlayerDie);
    Seconds(1.0f);
    EXPECT_EQ(OpenPopup(), nullptr) << "the offer comes 1.5 s after the death";
    // The flag is set when the offer opens, not at the death, so during the wait it still has to
    // be false.
    EXPECT_FALSE(manager->isRevived);
    Seconds(0.5f);
    ASSERT_NE(OpenPopup(), nullptr);
    EXPECT_EQ(OpenPopup()->popupID, PopupID::PopupRevive);
    EXPECT_TRUE(manager->isRevived);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerDeath,
                         ::testing::Values(DeathCase{"Exactly100", 1, 100, true},
                                           DeathCase{"Only99", 1, 99, false},
                                           DeathCase{"NoMatchFinishedYet", 0, 500, false},
                                           DeathCase{"Veteran", 7, 300, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MatchFixture, ReviveRunsPlayingFirstThenRevive) {
    player->data->point = 120;
    StartMatch();
    Message(Msg::StartGame);
    Message(Msg::PlayerDie);
    Seconds(1.5f);
    ASSERT_NE(OpenPopup(), nullptr);

    toFrogs.clear();
    engine::LogCapture log;
    OpenPopup()->Close();
    Message(Msg::Revive);
    EXPECT_EQ(manager->gameState(), GameState::Playing);
    // The frogs hear StartGame before Revive, yet the log below shows the Revive state before
    // Playing. The two orders differ because Playing is entered while the change to Revive is
    // still under way, and its message goes out first.
    EXPECT_EQ(toFrogs, (std::vector<std::string>{"StartGame", "Revive"}));
    const std::size_t revive = log.Text().find("+++++ game state Revive");
    const std::size_t playing = log.Text().find("+++++ game state Playing");
    ASSERT_NE(revive, std::string::npos);
    EXPECT_LT(revive, playing);

    // The clock runs again.
    const float before = manager->playingTime.Value();
    Frames(6);
    EXPECT_LT(manager->playingTime.Value(), before);
}

TEST_F(MatchFixture, SecondDeathIsALoss) {
    player->data->point = 120;
    StartMatch();
    Message(Msg::StartGame);
    Message(Msg::PlayerDie);
    Seconds(1.5f);
    OpenPopup()->Close();
    Message(Msg::Revive);
    // The points are still 120, enough for an offer on their own. The loss comes from isRevived,
    // which the first offer set.
    Message(Msg::PlayerDie);
    EXPECT_EQ(manager->gameState(), GameState::Lose);
}

TEST_F(MatchFixture, EndingDropsAPendingReviveOffer) {
    player->data->point = 120;
    StartMatch();
    Message(Msg::StartGame);
    Message(Msg::PlayerDie);
    // Set while the offer is still waiting out its 1.5 s, so two delayed popups could now compete.
    manager->setGameState(GameState::Lose);  // the debug options end the match
    Seconds(1.5f);
    // Only the end-of-match popup opens; the revive offer never comes.
    ASSERT_NE(OpenPopup(), nullptr);
    EXPECT_EQ(OpenPopup()->popupID, PopupID::PopupEndGame);
    // Looked up by ID as well, so a revive popup is found even if it is not the one OpenPopup
    // returns.
    EXPECT_EQ(popups->GetPopup(PopupID::PopupRevive), nullptr);
}

TEST_F(MatchFixture, ReviveThatCannotOpenEndsTheMatch) {
    // Relies on PopupRevive being the last entry; a template registered after it would be the one
    // removed.
    registry->cItems.erase(registry->cItems.end() - 1);  // no PopupRevive template
    // Cleared after the erase, so the registry does not carry on with what it set up from the
    // longer list.
    registry->initialized = false;
    player->data->point = 120;
    StartMatch();
    Message(Msg::StartGame);
    Message(Msg::PlayerDie);
    engine::LogCapture log;
    Seconds(1.5f);
    // Without this fallback the match would stay in PlayerDie with the clock stopped and no popup
    // to answer.
    EXPECT_EQ(manager->gameState(), GameState::Lose);
    EXPECT_TRUE(log.Contains("revive popup cannot open"));
}

// ---------------------------------------------------------------- sticks

TEST_F(MatchFixture, SticksFollowTheSideSettingDuringTheMatch) {
    struct Case {
        bool moveOnLeft;
        engine::StickSide move;
        engine::StickSide jump;
    };
    User::Instance().SetJoystickPos(false);
    StartMatch();
    EXPECT_EQ(moveStick->side, engine::StickSide::Right);
    EXPECT_EQ(jumpStick->side, engine::StickSide::Left);
    // The match starts with the move stick on the right. The first case swaps the sides and the
    // second swaps them back, so each is a real change made while the match exists.
    for (const Case& c : {Case{true, engine::StickSide::Left, engine::StickSide::Right},
                          Case{false, engine::StickSide::Right, engine::StickSide::Left}}) {
        User::Instance().SetJoystickPos(c.moveOnLeft);
        EXPECT_EQ(moveStick->side, c.move) << c.moveOnLeft;
        EXPECT_EQ(jumpStick->side, c.jump) << c.moveOnLeft;
    }
}

TEST_F(MatchFixture, SticksShowOnlyWhilePlaying) {
    // With 120 points the death leads to PlayerDie and not to Lose, so the sticks are checked in
    // the state that waits for the revive.
    player->data->point = 120;
    StartMatch();
    Message(Msg::StartGame);
    EXPECT_TRUE(sticks->activeSelf());
    Message(Msg::PlayerDie);
    EXPECT_FALSE(sticks->activeSelf());
}

// ---------------------------------------------------------------- tutorial

TEST_F(MatchFixture, TutorialIgnoresMatchMessagesUntilItSetsPlaying) {
    User::Instance().SetTutCompleted(false);
    User::Instance().SetItem(ItemID::PlayCount, 0);
    // Any step other than 0 will do; it makes the reset to the first step visible below.
    tutorial->step = 3;
    StartMatch();
    EXPECT_EQ(manager->gameState(), GameState::Tut);
    EXPECT_FLOAT_EQ(manager->playingTime.Value(), 60.0f);
    EXPECT_EQ(FakeMap::starts, 0) << "the tutorial starts the map itself";
    EXPECT_EQ(tutorial->step, 0) << "Show starts the tutorial from its first step";

    // In a normal match these messages change the state. Here none may do so, and the clock has to
    // stay at 60 through a full second of frames.
    for (Msg m : {Msg::StartGame, Msg::PlayerDie, Msg::Revive}) Message(m);
    Frames(60);
    EXPECT_EQ(manager->gameState(), GameState::Tut);
    EXPECT_FLOAT_EQ(manager->playingTime.Value(), 60.0f);
    EXPECT_TRUE(toFrogs.empty());

    // Setting the state directly is the way out of Tut. From here the clock runs, from 60 to 59 in
    // sixty frames, and messages count again.
    manager->setGameState(GameState::Playing);
    Frames(60);
    EXPECT_NEAR(manager->playingTime.Value(), 59.0f, 1e-3);
    Message(Msg::PlayerDie);
    EXPECT_EQ(manager->gameState(), GameState::Lose) << "the tutorial match has no revive";
}

TEST_F(MatchFixture, AFirstMatchWithoutItsTutorialIsPlayedAsAMatch) {
    User::Instance().SetTutCompleted(false);
    engine::GameObject::Destroy(tutorial->gameObject());
    // A frame passes so that the destroyed tutorial is gone before the match starts.
    Frames(1);
    StartMatch();
    EXPECT_NE(manager->gameState(), GameState::Tut) << "nothing would ever leave it";
    // With a tutorial this count stays 0, as the tutorial starts the map; without one the manager
    // has to do it.
    EXPECT_EQ(FakeMap::starts, 1);
    EXPECT_FLOAT_EQ(manager->playingTime.Value(), 60.0f);
    EXPECT_FALSE(User::Instance().TutCompleted()) << "the next match tries again";
}

// ---------------------------------------------------------------- try-now

TEST_F(MatchFixture, TryNowOfferHoldsTheMapUntilItCloses) {
    User::Instance().SetItem(ItemID::PlayCount, 5);  // the first fixed offer
    StartMatch();
    EXPECT_EQ(FakeMap::starts, 0);
    // Stops short of the full second; the next 0.2 s complete it and open the offer.
    Seconds(0.8f);
    EXPECT_EQ(OpenPopup(), nullptr) << "the offer comes after 1 s of real time";
    Seconds(0.2f);
    auto* offer = dynamic_cast<PopupTryNow*>(OpenPopup());
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->isTry());
    EXPECT_EQ(PopupTryNow::id(), ItemID::Frog_Evil);
    EXPECT_EQ(FakeMap::starts, 0);

    // Accepting does three things at once: the held map starts, the frog on trial is stored with
    // the user, and the end-of-match offer becomes possible.
    offer->OnTry();
    EXPECT_EQ(FakeMap::starts, 1);
    EXPECT_EQ(User::Instance().tryingFrog, ItemID::Frog_Evil);
    EXPECT_TRUE(PopupTryNow::CanShowEnd());
}

TEST_F(MatchFixture, TriedItemIsOfferedForGoodBeforeTheEndPopup) {
    ads->SetReady(false);
    User::Instance().SetItem(ItemID::PlayCount, 5);
    StartMatch();
    Seconds(1.0f);
    auto* offer = dynamic_cast<PopupTryNow*>(OpenPopup());
    ASSERT_NE(offer, nullptr);
    offer->OnTry();
    Message(Msg::StartGame);
    manager->setGameState(GameState::Lose);
    Seconds(1.5f);

    // The same popup class as at the start, told apart by isTry being false.
    offer = dynamic_cast<PopupTryNow*>(OpenPopup());
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->isTry());
    EXPECT_EQ(popups->GetPopup(PopupID::PopupEndGame), nullptr);
    // Closing opens the end popup at once, with no frame in between, and the result of the match
    // has to survive the detour.
    offer->Close();
    auto* end = dynamic_cast<PopupEndGame*>(OpenPopup());
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(end->isWin);
}

TEST_F(MatchFixture, NoTryNowOfferBetweenScheduledMatches) {
    // Counts on both sides of 5, which does bring an offer. The condition is asked directly, so no
    // match has to be started.
    for (int played : {4, 6, 7}) {
        User::Instance().SetItem(ItemID::PlayCount, played);
        EXPECT_FALSE(PopupTryNow::CanShowStart()) << played;
    }
}

}  // namespace
}  // namespace game::testing
