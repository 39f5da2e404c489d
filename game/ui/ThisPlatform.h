#pragma once
// Screen-shape queries: layouts keep their buttons clear of the edges of a tall phone and
// spread out on a tablet.

namespace game {

class ThisPlatform {
  public:
    // Height / width of 2.1 or more (a phone with rounded corners and a notch).
    static bool IsIphoneX();
    // Width / height, rounded to 3 decimals, is 0.75 (a 3:4 tablet held upright).
    static bool IsTablet();
    // The same for a given size (tests, layout previews).
    static bool IsIphoneX(int width, int height);
    static bool IsTablet(int width, int height);

    // Shares of the screen's height a tall phone keeps clear at the top (its notch) and
    // the bottom (its home bar).
    static constexpr float kTallTopInset = 0.045f;
    static constexpr float kTallBottomInset = 0.025f;
    // Sets the safe area the layouts keep their edge buttons in: inset on a tall phone,
    // the whole screen otherwise. Called by every scene's set-up and on a resize.
    static void ApplySafeArea();
};

}  // namespace game
