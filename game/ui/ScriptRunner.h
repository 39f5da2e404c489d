#pragma once
// Runs a script (Script.h) against the running game: the steps press and read objects of
// the scenes by name, and the frames are the host's, so the same script runs headless or
// in a window. The first failing step ends the run, named with its line.
#include <string>

#include "game/ui/Script.h"

namespace game {

// What runs the frames: headless, or a window that also draws and polls its events.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;
    // One frame of the game.
    virtual void Frame() = 0;
    // A picture of the screen now; false with a reason when none can be made.
    virtual bool Shot(const std::string& path, std::string& error) = 0;
    // The screen's size changes (a window resizes itself; headless only records it).
    virtual void Resize(int width, int height);
    virtual float FrameSeconds() const { return 1.0f / 60.0f; }
};

struct ScriptResult {
    bool ok = true;
    std::string error;  // "FILE:LINE: STEP: why" of the failed step
    int stepsRun = 0;
};

class ScriptRunner {
  public:
    // Runs every step in order; `label` names the script in messages.
    static ScriptResult Run(const Script& script, ScriptHost& host, const std::string& label);

  private:
    // "" when the step passed, else why not.
    static std::string RunStep(const ScriptStep& step, ScriptHost& host);
};

}  // namespace game
