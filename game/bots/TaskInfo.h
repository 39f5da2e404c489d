#pragma once
// The bag of weighted tasks of one bot level.
#include <vector>

#include "game/bots/TaskData.h"

namespace game {

struct TaskInfo {
    int level = 0;
    std::vector<TaskData> tasks;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("level", &TaskInfo::level);
        f.Field("tasks", &TaskInfo::tasks);
    }
};

}  // namespace game
