#pragma once
// Keyboard and gamepad state of the current frame, fed by the frontend's input device
// (and by tests). Key-down and key-up are true for the one frame after the change.
#include <array>

namespace engine {

enum class Key { Space, Escape, Enter, Up, Down, Left, Right, W, A, S, D, Count };

class Input {
  public:
    static bool GetKey(Key k) { return held_[Index(k)]; }
    static bool GetKeyDown(Key k) { return down_[Index(k)]; }
    static bool GetKeyUp(Key k) { return up_[Index(k)]; }
    // The platform's back key (Escape on desktop) was pressed this frame.
    static bool BackPressed() { return GetKeyDown(Key::Escape); }
    // Whoever handles this frame's back press takes it, so nothing behind reacts too
    // (a full-screen advertisement above the popups).
    static void ConsumeBack() { down_[Index(Key::Escape)] = false; }

    // Device side: report a change; BeginFrame turns reported changes into this frame's
    // down/up flags.
    static void SetKey(Key k, bool pressed);
    static void BeginFrame();
    static void Reset();

  private:
    static constexpr std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
    static constexpr std::size_t kCount = static_cast<std::size_t>(Key::Count);
    static inline std::array<bool, kCount> held_{};
    static inline std::array<bool, kCount> reported_{};
    static inline std::array<bool, kCount> down_{};
    static inline std::array<bool, kCount> up_{};
};

}  // namespace engine
