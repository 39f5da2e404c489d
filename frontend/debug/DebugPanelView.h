#pragma once
// What the debug panel shows: every option of the registered debug options (numbers as
// editable fields, commands as buttons), and a live view of the run: the match and its
// frogs (state, points, bot level and current task), the ad stand-in and the advertising
// managers, the last analytics events written, and the frame times.
#include <array>
#include <cstddef>

namespace game {
class DebugOptions;
}

namespace frontend {

class DebugPanelView {
  public:
    void Register(game::DebugOptions& options) { options_ = &options; }
    void RecordFrame(double milliseconds);
    // Dear ImGui windows of this frame (between NewFrame and Render).
    void Draw();

  private:
    void DrawOptions();
    void DrawMatch();
    void DrawAds();
    void DrawAnalytics();
    void DrawFrames();

    game::DebugOptions* options_ = nullptr;
    static constexpr std::size_t kFrames = 240;
    std::array<float, kFrames> frames_{};  // milliseconds, a ring
    std::size_t next_ = 0;
    std::size_t count_ = 0;
};

}  // namespace frontend
