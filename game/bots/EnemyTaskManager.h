#pragma once
// The task table: one bag of weighted tasks per bot level, row N for level N. Loaded once
// from "EnemyTask/EnemyTaskManager" and kept for the run.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/bots/TaskInfo.h"

namespace game {

class EnemyTaskManager {
  public:
    static constexpr const char* kResourcePath = "EnemyTask/EnemyTaskManager";

    std::vector<TaskInfo> taskInfos;

    // The cached table; a missing or broken file logs an error and leaves one row of
    // E_Eat, so bots still wander and eat.
    static const EnemyTaskManager& Instance();
    static void ResetInstance();

    // The bag for `level`, clamped into the table; a copy, so callers may keep it.
    TaskInfo GetTaskInfo(int level) const;

    // {"taskInfos": [{"level": 0, "tasks": [{"state": "E_Eat", "rate": 3}, ...]}, ...]}.
    // Rows are renumbered by position. Throws std::runtime_error naming what is wrong
    // (no rows, a row without tasks, a state that names no task, a negative weight).
    static EnemyTaskManager FromJson(const nlohmann::json& j);
};

}  // namespace game
