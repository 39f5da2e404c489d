#pragma once
// A frog as the scoreboard sees it. The frog root implements it; the board finds it on the
// scene objects of its frog list.
namespace game {

class CharactorData_SO;

class PointBoardEntry {
  public:
    virtual ~PointBoardEntry() = default;
    // The frog's working record (its point cell); nothing while the frog has none.
    virtual const CharactorData_SO* BoardData() const = 0;
    // Steered by the computer.
    virtual bool IsBot() const = 0;
};

}  // namespace game
