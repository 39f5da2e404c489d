#pragma once
// The per-hook lists of running components, in the order they started running. The frame
// loop calls Start, FixedUpdate, Update and LateUpdate through these lists only.
#include <vector>

namespace engine {

class Component;

class ComponentLists {
  public:
    static void OnRunning(Component* c);  // became active and enabled
    static void OnStopped(Component* c);  // stopped being active and enabled

    // Start of every component that runs and has not started, in the order they began
    // running; components that begin running during the pass start in the same pass.
    static void RunStarts();
    static void RunFixedUpdates();
    static void RunUpdates();
    static void RunLateUpdates();

    static std::size_t UpdateCount();
    static void Clear();

  private:
    static void Compact(std::vector<Component*>& list);
    static inline std::vector<Component*> starts_;
    static inline std::vector<Component*> updates_;
    static inline std::vector<Component*> lateUpdates_;
    static inline std::vector<Component*> fixedUpdates_;
    static inline int depth_ = 0;
};

}  // namespace engine
