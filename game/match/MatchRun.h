#pragma once
// One match of the game scene, started the way the game starts one after the tutorial:
// the run state is reset, the random source seeded, the flags and the match's
// participants made, every spawned frog set up (bots get their brains; the player's frog
// the autopilot when asked) and the game scene loaded. The caller steps the frames (a
// window's loop, a shot, a bench), or Play runs a whole match headless.
//
// The run plays on whatever profile User holds (LoadProfile reads the player's file).
// It watches every participant (points, kills, deaths, who killed whom). A headless match
// (Play) books its result and its medals into the profile at its end, through the same
// booking as the end-of-match popup. End, or the destructor, resets everything the match left.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/match/GameState.h"
#include "game/match/MatchResult.h"
#include "game/match/TutorialAutoplay.h"

namespace game {

class MainCharactor;

// Who drives the player's frog when the autopilot is on.
enum class AutopilotKind {
    BotBrain,  // a bot brain of `autopilotLevel` through the sticks
    Careful,   // the careful autopilot (CarefulAutopilot)
};

struct MatchRunOptions {
    std::uint64_t seed = 1;
    bool autopilot = true;  // the player's frog driven through the sticks
    AutopilotKind autopilotKind = AutopilotKind::BotBrain;
    int autopilotLevel = 15;
    bool bookResult = true;  // Play: the finished match counts in the profile (win, loss, plays)
    // Called once the participants are made, just before the scene loads (tools and
    // tests that change who plays).
    std::function<void()> beforeSceneLoad;
};

class MatchRun {
  public:
    MatchRun() = default;
    ~MatchRun();
    MatchRun(const MatchRun&) = delete;
    MatchRun& operator=(const MatchRun&) = delete;

    // Reads the player's profile from the data folder (a damaged file is kept aside and a
    // new profile started, see User::Load) and lets its rank follow its medals.
    static void LoadProfile();
    // LoadProfile on a scratch data folder, set up where headless matches start: after the
    // tutorial, with the rank and play count asked for (< 0 keeps the profile's).
    static void LoadScratchProfile(int rank = -1, int playCount = -1);

    // Resets the run and loads the game scene; false (logged) when the scene is missing.
    bool Start(const MatchRunOptions& options);
    // One frame of `seconds` of game time (the headless step is the engine's fixed frame).
    void Step(float seconds);
    void StepHeadless();

    bool Running() const { return running_; }
    // The profile had not played its tutorial: this match is the tutorial and the match
    // after it (the autopilot answers the tutorial's steps).
    bool Tutorial() const { return tutorial_; }
    // Game time since Start.
    double Seconds() const;
    // The match clock: seconds played so far.
    double MatchSeconds() const;
    GameState State() const;
    // The match has reached Win or Lose.
    bool Over() const;
    bool PlayerWon() const;
    // How it ended (None while it runs).
    MatchEnd HowItEnded() const;
    // The player's frog has died and not come back (yet).
    bool PlayerDead() const;
    // What the run has seen so far, participants sorted best point first.
    MatchResult Result() const;
    // The frogs the run has set up that still exist, in order of their first set-up.
    std::vector<MainCharactor*> Frogs() const;

    // Releases everything of the match (also done by the destructor).
    void End();

    // A whole match headless from `options.seed`, given up after `maxGameSeconds` of game
    // time (an unfinished match books nothing).
    static MatchResult Play(const MatchRunOptions& options, double maxGameSeconds = 600.0);

  private:
    struct Watched {
        engine::Weak<MainCharactor> frog;
        MatchParticipant seen;
        std::size_t eatenThisLife = 0;
        int bossVisit = -1;  // index into bosses_ for a boss
    };
    void SetUpFrog(MainCharactor& frog, bool isBoss, bool isTut);
    void OnDeath(MainCharactor& victim, MainCharactor* killer);
    Watched& Watch(MainCharactor& frog);
    void Observe();

    bool running_ = false;
    bool tutorial_ = false;
    TutorialAutoplay autoplay_;
    MatchEnd end_ = MatchEnd::None;
    double startTime_ = 0.0;
    MatchRunOptions options_;
    std::vector<Watched> frogs_;
    std::vector<engine::ObjectId> specials_;
    std::vector<engine::ObjectId> specialsNow_;
    std::vector<MatchDeath> deaths_;
    std::vector<BossVisit> bosses_;
    int foodsEaten_ = 0;
    int specialFoodsEaten_ = 0;
    int mapIndex_ = -1;
    std::string winner_;
};

}  // namespace game
