#pragma once
// Starts the game the way a phone does: nothing of an earlier run is left, the scenes
// are registered and the splash scene is loaded. The frames are the caller's (a window's
// loop, the scripted driver).
namespace game {

class GameLaunch {
  public:
    // Clears every piece of run state (objects, templates, hub listeners, caches, the
    // cached profile) and loads "SplashScene". False (logged) when it cannot be loaded.
    static bool Start();
    // Releases what the run made (before the process ends or another run starts).
    static void End();
};

}  // namespace game
