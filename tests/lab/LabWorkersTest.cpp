/*
 * Runs a LabWorkers pool on small tasks and checks what reaches its done callback. The tests set
 * work and done before Run; work executes in child processes, while done fills the test's local
 * maps, which are read once Run returns.
 */
#include "game/lab/LabWorkers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <map>

namespace game {
namespace {

// Every task is answered once, in a child process, whatever the number of workers.
TEST(LabWorkersTest, EveryTaskIsAnsweredOnceByAWorkerProcess) {
    // One worker, a few, and more workers than the 10 tasks.
    for (int jobs : {1, 3, 20}) {
        LabWorkers pool;
        const pid_t parent = ::getpid();
        // The parent's id is taken before Run, so an answer ends in " child" only if another
        // process computed it.
        pool.work = [parent](int task) {
            return std::to_string(task * task) + (::getpid() != parent ? " child" : " parent");
        };
        std::map<int, std::string> answers;
        pool.done = [&](int task, const std::string& answer, bool failed) {
            EXPECT_FALSE(failed);
            EXPECT_TRUE(answers.emplace(task, answer).second) << "task " << task << " twice";
        };
        std::string error;
        ASSERT_TRUE(pool.Run(10, jobs, &error)) << error;
        ASSERT_EQ(answers.size(), 10u);
        for (const auto& [task, answer] : answers)
            EXPECT_EQ(answer, std::to_string(task * task) + " child");
    }
}

TEST(LabWorkersTest, AWorkerThatDiesFailsItsTaskAndTheOthersGoOn) {
    LabWorkers pool;
    pool.work = [](int task) -> std::string {
        // _Exit ends the child at once with no answer sent, so task 2 must come back failed and
        // empty.
        if (task == 2) std::_Exit(3);
        return "ok\nsplit";  // a newline inside an answer cannot split it
    };
    std::map<int, std::pair<std::string, bool>> answers;
    pool.done = [&](int task, const std::string& answer, bool failed) {
        answers[task] = {answer, failed};
    };
    ASSERT_TRUE(pool.Run(6, 2, nullptr));
    ASSERT_EQ(answers.size(), 6u);
    for (const auto& [task, a] : answers) {
        EXPECT_EQ(a.second, task == 2) << task;
        // The line break inside the answer arrives as a space.
        EXPECT_EQ(a.first, task == 2 ? "" : "ok split") << task;
    }
}

}  // namespace
}  // namespace game
