#pragma once
// Every piece of state a match, a tool or a test leaves behind, cleared in one place and
// in the one order that is safe: the lists that point into the scene first, then the
// engine (scenes, templates, pools, routines, physics, navigation, tweens, time), then the
// game's hubs and registries. No caller orders resets by hand.
namespace game {

class RunState {
  public:
    // Back to start-up for the next match. The player's profile, the catalogues read from
    // content and the debug switches stay.
    static void ResetMatch();
    // ResetMatch, and also the profile instance (the next use reads the defaults again),
    // the try-now offer of the session and the debug switches: a clean process (tests,
    // the end of a command).
    static void ResetAll();
};

}  // namespace game
