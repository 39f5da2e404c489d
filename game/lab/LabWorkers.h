#pragma once
// Runs numbered tasks in worker processes: `jobs` children are forked, each asks for a
// task, does it and answers with one line of text, until no task is left. The parent
// hands out tasks as workers come free, so a slow task never holds the others up, and
// hears every answer in the parent (`done`), in the order they finish.
//
// A worker that dies mid-task is reported (its task answered with an empty line and
// `failed` set) and the others go on.
#include <functional>
#include <string>

namespace game {

class LabWorkers {
  public:
    // In the child, once, before its first task (`worker` counts from 0).
    std::function<void(int worker)> startWorker;
    // In the child, once, when no task is left.
    std::function<void()> endWorker;
    // In the child: the answer to task `task`, one line without a newline.
    std::function<std::string(int task)> work;
    // In the parent, for every task in the order they finish.
    std::function<void(int task, const std::string& answer, bool failed)> done;

    // Runs tasks 0 .. count-1 on `jobs` workers; false (with `error`) when no worker could
    // be started. Blocks until every task is answered.
    bool Run(int count, int jobs, std::string* error);
};

}  // namespace game
