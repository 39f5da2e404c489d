/*
 * Loads the bots' task table from JSON, checks it, and hands out the bag for a bot level. Instance
 * parses the resource through FromJson on first use and stores the result in the slot behind
 * Cached; if reading or parsing fails it stores the Fallback table there instead, so later calls
 * do not try again. GetTaskInfo then picks from whatever rows the table holds.
 */
#include "game/bots/EnemyTaskManager.h"

#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/bots/FrogTask.h"
#include "game/foundation/CollectionUtil.h"

namespace game {

namespace {

std::unique_ptr<EnemyTaskManager>& Cached() {
    static std::unique_ptr<EnemyTaskManager> cached;
    return cached;
}

EnemyTaskManager Fallback() {
    EnemyTaskManager m;
    m.taskInfos.push_back(TaskInfo{0, {TaskData{}}});
    return m;
}

}  // namespace

const EnemyTaskManager& EnemyTaskManager::Instance() {
    std::unique_ptr<EnemyTaskManager>& cached = Cached();
    if (cached) return *cached;
    std::optional<nlohmann::json> j = engine::Resources::LoadJson(kResourcePath);
    if (!j) {
        engine::Log::Error(std::string("EnemyTaskManager: cannot read ") + kResourcePath);
        cached = std::make_unique<EnemyTaskManager>(Fallback());
        return *cached;
    }
    try {
        // FromJson throws before the assignment happens, so the slot is still empty when the
        // handler fills it.
        cached = std::make_unique<EnemyTaskManager>(FromJson(*j));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("EnemyTaskManager: ") + kResourcePath + ": " + e.what());
        cached = std::make_unique<EnemyTaskManager>(Fallback());
    }
    return *cached;
}

// References returned earlier by Instance dangle after this; the next Instance call reads the
// resource again.
void EnemyTaskManager::ResetInstance() {
    Cached().reset();
}

EnemyTaskManager EnemyTaskManager::FromJson(const nlohmann::json& j) {
    EnemyTaskManager m;
    if (!j.is_object() || !j.contains("taskInfos"))
        throw std::runtime_error("expected an object with \"taskInfos\"");
    try {
        engine::FromJsonValue(j.at("taskInfos"), m.taskInfos);
    } catch (const engine::JsonValueError& e) {
        throw std::runtime_error(std::string("taskInfos: ") + e.what());
    }
    if (m.taskInfos.empty()) throw std::runtime_error("taskInfos: the table has no rows");
    for (std::size_t i = 0; i < m.taskInfos.size(); ++i) {
        TaskInfo& row = m.taskInfos[i];
        const std::string where = "taskInfos[" + std::to_string(i) + "]";
        // The level written in the file is overwritten: the third row becomes level 2 whatever it
        // said.
        row.level = static_cast<int>(i);
        if (row.tasks.empty()) throw std::runtime_error(where + ": the bag has no tasks");
        for (std::size_t t = 0; t < row.tasks.size(); ++t) {
            const TaskData& d = row.tasks[t];
            const std::string at = where + ".tasks[" + std::to_string(t) + "]";
            if (!FrogTask::HasTaskClass(d.state))
                throw std::runtime_error(at + ": state " + ToString(d.state) +
                                         " names no bot task");
            // E_Choang has a task class and so passes the check above; it needs this refusal of
            // its own.
            if (d.state == CharactorState::E_Choang)
                throw std::runtime_error(at + ": E_Choang only comes as a stun, never drawn");
            if (d.rate < 0) throw std::runtime_error(at + ": negative rate");
        }
    }
    return m;
}

// With levels 0 to 2, a request for 7 gets row 2 and -1 gets row 0. Among rows that share a level,
// one is drawn at random.
TaskInfo EnemyTaskManager::GetTaskInfo(int level) const {
    if (taskInfos.empty()) return TaskInfo{};
    int top = taskInfos.front().level;
    for (const TaskInfo& row : taskInfos)
        if (row.level > top) top = row.level;
    const int clamped = level < 0 ? 0 : (level > top ? top : level);
    std::vector<const TaskInfo*> rows;
    for (const TaskInfo& row : taskInfos)
        if (row.level == clamped) rows.push_back(&row);
    // A table with gaps can get here: with levels 0 and 5, a request for 3 matches nothing and
    // takes the first row.
    if (rows.empty()) return taskInfos.front();
    return *CollectionUtil::GetRandom(rows);
}

}  // namespace game
