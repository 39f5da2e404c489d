#pragma once
// A picture of a seeded match at a moment: the match is played headless (the player's
// frog on the autopilot, as in headless matches) up to that moment of game time, and the
// frame is rendered offscreen. The profile is whatever the caller has prepared; the
// picture's match books nothing into it.
#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

struct ShotOptions {
    std::uint64_t seed = 1;
    double atSeconds = 12.0;  // game time since the scene loaded
    int width = 540;
    int height = 960;
    std::string pngPath;  // empty: no file, pixels only
};

struct ShotResult {
    bool ok = false;
    std::string error;          // why not, when !ok
    std::vector<uint8_t> rgba;  // top row first
    double matchSeconds = 0.0;  // the moment reached (earlier when the match ended first)
    int frogs = 0;              // frogs drawn
    int canvases = 0;           // canvases drawn
    // Set when the match ended before the moment asked for: how (the player's death, with
    // its time and killer, or the clock), so a caller can say why the picture is earlier.
    std::string endedEarly;
};

ShotResult RenderMatchShot(const ShotOptions& options);

}  // namespace frontend
