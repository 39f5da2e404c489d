#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "game/match/PointBoard.h"
#include "game/match/PointBoardItem.h"
#include "match/HudFixture.h"

namespace game::testing {
namespace {

class PointBoardTest : public HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        counters = Place("HudCounters");
        board = counters->GetComponentInChildren<PointBoard>(true);
        ASSERT_NE(board, nullptr);
        board->Init();
    }
    // The shown rows as "name point".
    std::vector<std::string> Rows() const {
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
    for (BoardFrog* f : {a, b, c}) Join(f);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Bo 30", "Ana 10", "Cy 10"}));  // two hidden
    c->data->point.SetValue(45);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Cy 45", "Bo 30", "Ana 10"}));
    Leave(b);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Cy 45", "Ana 10"}));
    b->data->point.SetValue(99);  // no longer listed: no refresh
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Cy 45", "Ana 10"}));
}

TEST_F(PointBoardTest, MoreFrogsThanRowsShowTheBest) {
    for (int i = 0; i < 7; ++i) Join(Frog("F" + std::to_string(i), i * 10));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"F6 60", "F5 50", "F4 40", "F3 30", "F2 20"}));
}

TEST_F(PointBoardTest, RanksGoToFrogsWithPointsOnly) {
    BoardFrog* lead = Frog("Lead", 300);
    BoardFrog* second = Frog("Second", 200);
    BoardFrog* third = Frog("Third", 100);
    BoardFrog* zero = Frog("Zero", 0);
    zero->data->rank.SetValue(9);
    for (BoardFrog* f : {zero, third, second, lead}) Join(f);
    EXPECT_EQ(lead->data->rank.Value(), 1);
    EXPECT_EQ(second->data->rank.Value(), 2);
    EXPECT_EQ(third->data->rank.Value(), 3);
    EXPECT_EQ(zero->data->rank.Value(), 9);
    third->data->point.SetValue(400);
    EXPECT_EQ(third->data->rank.Value(), 1);
    EXPECT_EQ(lead->data->rank.Value(), 2);
}

TEST_F(PointBoardTest, WinnerIsTheBestAndTheEarlierOnATie) {
    BoardFrog* bot = Frog("Bot", 120);
    BoardFrog* player = Frog("Player", 120);
    Join(bot);
    Join(player);
    EXPECT_EQ(board->GetWinner(), bot);
    player->data->point.SetValue(121);
    EXPECT_EQ(board->GetWinner(), player);
}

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
    board->GetWinner();
    Join(Frog("Late", 50));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"A 5"}));
    a->data->point.SetValue(6);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Late 50", "A 6"}));
}

TEST_F(PointBoardTest, ADisabledBoardStopsFollowingTheList) {
    Join(Frog("A", 5));
    board->setEnabled(false);
    Join(Frog("B", 7));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"A 5"}));
}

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
