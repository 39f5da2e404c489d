#pragma once
// Size of the screen (the window's framebuffer) in pixels. Headless runs keep the
// default portrait size.

namespace engine {

class Screen {
  public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }
    // The device keeps the screen on (the game asks for it at start-up).
    static bool neverSleep() { return neverSleep_; }
    static void SetNeverSleep(bool value) { neverSleep_ = value; }
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

  private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
    static inline bool neverSleep_ = false;
};

}  // namespace engine
