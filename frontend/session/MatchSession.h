#pragma once
// One match of the game scene, set up the way the menu's Play starts one after the
// tutorial: the flags and fake players are made, the bots get their brains and the game
// scene is loaded. Frames are stepped by the caller (a window's loop, a shot, a bench).
// With `autopilot` the player's frog is driven by a bot brain through the sticks, as in
// headless matches; without it the sticks are the person's.
#include <cstdint>

#include "game/match/GameState.h"

namespace frontend {

struct MatchSessionOptions {
    std::uint64_t seed = 1;
    bool autopilot = false;
    int autopilotLevel = 15;
};

class MatchSession {
  public:
    MatchSession() = default;
    ~MatchSession();
    MatchSession(const MatchSession&) = delete;
    MatchSession& operator=(const MatchSession&) = delete;

    // Resets the engine and loads the game scene; false (logged) when the scene is missing.
    bool Start(const MatchSessionOptions& options);
    // One frame of `seconds` of game time.
    void Step(float seconds);
    void StepHeadless() { Step(1.0f / 60.0f); }
    // Game time since Start.
    double Seconds() const;
    // The match manager's state (Starting until it exists).
    game::GameState State() const;
    // The clock ended the match (won or lost).
    bool Over() const;
    bool PlayerWon() const;
    // Releases everything of the match (also done by the destructor).
    void End();

  private:
    bool running_ = false;
    double startTime_ = 0.0;
    MatchSessionOptions options_;
};

}  // namespace frontend
