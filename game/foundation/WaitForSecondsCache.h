#pragma once
// Wait objects cached by duration, so routines that wait in loops (spawn loops, bot tasks,
// effects) never make a new one per pass. A wait is shared by every routine that asks for
// the same duration: the deadline lives in the waiting routine, not in the wait object.
// Main thread only.
#include <map>

#include "engine/core/Routine.h"

namespace game {

class WaitForSecondsCache {
  public:
    static inline const engine::WaitForSeconds WAIT_ONE{1.0f};
    static inline const engine::WaitForSeconds WAIT_TWO{2.0f};
    static inline const engine::WaitForSecondsRealtime WAIT_REAL_ONE{1.0f};
    static inline const engine::WaitForSecondsRealtime WAIT_REAL_TWO{2.0f};

    // Game-time wait of `seconds` (scaled by the time scale).
    static const engine::WaitForSeconds& Get(float seconds);
    // Real-time wait of `seconds` (runs on while the time scale is 0).
    static const engine::WaitForSecondsRealtime& GetRealTime(float seconds);

    // Number of cached durations of each kind (benchmarks, tests).
    static std::size_t CachedCount() { return _dictionaryWPS.size() + _rdictionaryWPS.size(); }

  private:
    // Map nodes never move, so the references handed out stay valid.
    static inline std::map<float, engine::WaitForSeconds> _dictionaryWPS;
    static inline std::map<float, engine::WaitForSecondsRealtime> _rdictionaryWPS;
};

}  // namespace game
