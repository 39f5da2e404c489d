/*
 * Joins frogs to the shared list, changes their points and compares the texts, marks and panel
 * height that the board shows. The board is never told to refresh: it follows two signals, the
 * list for joining and leaving and each listed frog's points. Several tests cut one of these
 * signals, by asking for the winner, disabling the board or taking a frog off the list, and check
 * what still updates. Order is by points, with ties decided by who joined first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/match/PointBoard.h"
#include "game/match/PointBoardItem.h"
#include "match/HudFixture.h"

namespace game::testing {
namespace {

// Takes the board out of the placed HUD counters, so the rows tested are those of the template and
// not built by hand.
class PointBoardTest : public HudFixture {
  protected:
    // Init runs here, so every test starts with an empty list that the board is already following.
    void SetUp() override {
        HudFixture::SetUp();
        counters = Place("HudCounters");
        board = counters->GetComponentInChildren<PointBoard>(true);
        ASSERT_NE(board, nullptr);
        board->Init();
    }
    // The shown rows as "name point".
    std::vector<std::string> Rows() const {
        // Hidden rows are skipped, so comparing the result with a shorter list also proves that
        // the remaining rows are hidden.
        std::vector<std::string> out;
        for (PointBoardItem* row : board->boardItems)
            if (row->gameObject()->activeSelf())
                out.push_back(row->playerName()->text + " " + row->point()->text);
        return out;
    }
    engine::GameObject* counters = nullptr;
    PointBoard* board = nullptr;
};

TEST_F(PointBoardTest, RowsFollowPointsWithTiesInJoiningOrder) {
    ASSERT_EQ(board->boardItems.size(), 5u);
    BoardFrog* a = Frog("Ana", 10);
    BoardFrog* b = Frog("Bo", 30);
    BoardFrog* c = Frog("Cy", 10);
    // Joining order decides the tie: Ana and Cy both have 10, and Ana joined earlier.
    for (BoardFrog* f : {a, b, c}) Join(f);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Bo 30", "Ana 10", "Cy 10"}));  // two hidden
    // Setting the value notifies the board, so the new order is there without running a frame.
    c->data->point.SetValue(45);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Cy 45", "Bo 30", "Ana 10"}));
    Leave(b);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Cy 45", "Ana 10"}));
    b->data->point.SetValue(99);  // no longer listed: no refresh
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Cy 45", "Ana 10"}));
}

// Points run from 0 to 60 in joining order, the worst first. Five rows take 60 down to 20, which
// leaves out F1 with 10 and F0 with 0.
TEST_F(PointBoardTest, MoreFrogsThanRowsShowTheBest) {
    for (int i = 0; i < 7; ++i) Join(Frog("F" + std::to_string(i), i * 10));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"F6 60", "F5 50", "F4 40", "F3 30", "F2 20"}));
}

TEST_F(PointBoardTest, ThePlayersRowIsMarkedAndItsPlaceShownBelowTheRows) {
    BoardFrog* player = Frog("A_Very_Long_Player_Name", 45);
    player->bot = false;
    Join(player);
    // The bots get 10 to 60, so the player's 45 comes after 60 and 50 and is third of seven.
    for (int i = 0; i < 6; ++i) Join(Frog("F" + std::to_string(i), 10 + i * 10));
    auto* panel = board->GetComponent<engine::RectTransform>();
    const auto highlighted = [](PointBoardItem* row) {
        return row->transform().Find("Highlight")->gameObject()->activeSelf();
    };
    // Third of seven: its own row is marked, no extra row, the panel fits five rows.
    PointBoardItem* third = board->boardItems[2];
    // A long name is cut to the row's length and ends in an ellipsis.
    const std::string& shown = third->playerName()->text;
    // The dots count towards the limit: the shown text is exactly nameMaxChars long and its last
    // three characters are the ellipsis.
    EXPECT_EQ(shown.size(), static_cast<size_t>(third->nameMaxChars));
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_TRUE(highlighted(third));
    EXPECT_EQ(third->playerName()->color, third->playerNameColor);
    EXPECT_FALSE(highlighted(board->boardItems[0]));
    EXPECT_EQ(board->boardItems[0]->playerName()->color, board->boardItems[0]->nameColor);
    EXPECT_EQ(board->boardItems[4]
                  ->transform()
                  .Find("Place")
                  ->gameObject()
                  ->GetComponent<engine::Text>()
                  ->text,
              "5");
    ASSERT_NE(board->playerRow(), nullptr);
    EXPECT_FALSE(board->playerRow()->gameObject()->activeSelf());
    // Measured while all five rows are filled and the extra row is hidden, as the base for the two
    // height checks below.
    const float fiveRows = panel->sizeDelta.y;

    // Seventh: the rows show the five best and the extra row the player's place.
    player->data->point.SetValue(1);
    for (PointBoardItem* row : board->boardItems) EXPECT_FALSE(highlighted(row));
    PointBoardItem* extra = board->playerRow();
    ASSERT_TRUE(extra->gameObject()->activeSelf());
    EXPECT_EQ(extra->transform().Find("Place")->gameObject()->GetComponent<engine::Text>()->text,
              "7");
    EXPECT_EQ(extra->point()->text, "1");
    EXPECT_TRUE(highlighted(extra));
    // The extra row makes the panel exactly one row pitch taller.
    EXPECT_FLOAT_EQ(panel->sizeDelta.y, fiveRows + board->rowPitch);

    // Fewer frogs, a smaller panel.
    Leave(player);
    // Six bots remain and still fill five rows, so only the extra row's share of the height goes
    // away.
    EXPECT_FALSE(extra->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(panel->sizeDelta.y, fiveRows);
}

TEST_F(PointBoardTest, ThePanelFitsTheRowsShown) {
    auto* panel = board->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(panel->sizeDelta.y, 0.0f);  // nothing on the board
    Join(Frog("Ana", 1));
    // The height for one row is taken as measured; what is tested is that a further row adds
    // exactly one pitch.
    const float one = panel->sizeDelta.y;
    Join(Frog("Bo", 2));
    EXPECT_FLOAT_EQ(panel->sizeDelta.y, one + board->rowPitch);
}

TEST_F(PointBoardTest, RanksGoToFrogsWithPointsOnly) {
    BoardFrog* lead = Frog("Lead", 300);
    BoardFrog* second = Frog("Second", 200);
    BoardFrog* third = Frog("Third", 100);
    BoardFrog* zero = Frog("Zero", 0);
    // A value no ranking of four frogs could give, so finding 9 afterwards proves that the board
    // did not write to a frog without points.
    zero->data->rank.SetValue(9);
    // Joined from worst to best, so ranks taken from the joining order would come out wrong.
    for (BoardFrog* f : {zero, third, second, lead}) Join(f);
    EXPECT_EQ(lead->data->rank.Value(), 1);
    EXPECT_EQ(second->data->rank.Value(), 2);
    EXPECT_EQ(third->data->rank.Value(), 3);
    EXPECT_EQ(zero->data->rank.Value(), 9);
    // From 100 to 400 the third frog passes both others, and the former leader moves down to 2.
    third->data->point.SetValue(400);
    EXPECT_EQ(third->data->rank.Value(), 1);
    EXPECT_EQ(lead->data->rank.Value(), 2);
}

// With 120 each the bot wins because it joined first; a single point more is enough to turn that
// round.
TEST_F(PointBoardTest, WinnerIsTheBestAndTheEarlierOnATie) {
    BoardFrog* bot = Frog("Bot", 120);
    BoardFrog* player = Frog("Player", 120);
    Join(bot);
    Join(player);
    EXPECT_EQ(board->GetWinner(), bot);
    player->data->point.SetValue(121);
    EXPECT_EQ(board->GetWinner(), player);
}

// Leaving gives up the place in the joining order. The player was first at 80 points, but after
// rejoining stands behind the bot with the same 80.
TEST_F(PointBoardTest, ARevivedFrogRejoinsLastAndLosesTies) {
    BoardFrog* player = Frog("Player", 80);
    BoardFrog* bot = Frog("Bot", 80);
    Join(player);
    Join(bot);
    Leave(player);  // died
    Join(player);   // revived
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Bot 80", "Player 80"}));
    EXPECT_EQ(board->GetWinner(), bot);
}

TEST_F(PointBoardTest, AfterTheWinnerOnlyPointsRefreshTheBoard) {
    BoardFrog* a = Frog("A", 5);
    Join(a);
    // Asking for the winner makes the board stop following the list, while the points of the frogs
    // already on it are still followed.
    board->GetWinner();
    Join(Frog("Late", 50));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"A 5"}));
    // Late was in the list all along but not shown. This change of points refreshes the whole
    // board from the list, and that brings Late in at the top.
    a->data->point.SetValue(6);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Late 50", "A 6"}));
}

// The rows keep what they last showed; disabling neither clears them nor lets the newcomer in.
TEST_F(PointBoardTest, ADisabledBoardStopsFollowingTheList) {
    Join(Frog("A", 5));
    board->setEnabled(false);
    Join(Frog("B", 7));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"A 5"}));
}

// Init may be called repeatedly: it empties the shared list and the rows, and the board still
// follows the list afterwards, so a new match can reuse it.
TEST_F(PointBoardTest, InitEmptiesTheListAndFollowsItOnce) {
    Join(Frog("Old", 5));
    board->Init();
    board->Init();
    EXPECT_EQ(SharedCharactorList()->Count(), 0u);
    EXPECT_TRUE(Rows().empty());
    Join(Frog("New", 1));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"New 1"}));
    EXPECT_EQ(board->GetWinner()->BoardData()->playerName.Value(), "New");
}

}  // namespace
}  // namespace game::testing
