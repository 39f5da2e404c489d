#pragma once
// A small labelled state machine: a table from label to three optional actions (start,
// update, stop) and a current state.
//  - Add replaces an entry; AddIfAbsent keeps the first entry of a label.
//  - SetState runs the current state's stop, makes the new label current, runs its start,
//    even when the label is the current one.
//  - Update runs the current state's update.
// The current entry is held by pointer, so an Update is one indirect call. Entries live
// in their own allocations: an action that replaces its own entry (or any other) while it
// runs keeps running on the old one, which is freed once no action is running. An action
// may even destroy the machine that runs it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace game {

template <class TLabel>
class StateMachine {
  public:
    using Action = std::function<void()>;
    struct Actions {
        Action start, update, stop;
    };

    void Add(TLabel label, Actions actions) {
        auto fresh = std::make_unique<Actions>(std::move(actions));
        auto [it, added] = table_.try_emplace(label);
        if (!added && frame_) frame_->retired.push_back(std::move(it->second));
        it->second = std::move(fresh);
        if (current_ && *current_ == label) currentActions_ = it->second.get();
    }
    bool AddIfAbsent(TLabel label, Actions actions) {
        if (table_.contains(label)) return false;
        Add(label, std::move(actions));
        return true;
    }

    void SetState(TLabel label) {
        if (currentActions_ && currentActions_->stop && !Run(currentActions_->stop)) return;
        current_ = label;
        const auto it = table_.find(label);
        currentActions_ = it == table_.end() ? nullptr : it->second.get();
        if (currentActions_ && currentActions_->start) Run(currentActions_->start);
    }

    void Update() {
        if (currentActions_ && currentActions_->update) Run(currentActions_->update);
    }

    // True when the current state has an update action (Update would run something).
    bool HasUpdate() const { return currentActions_ && currentActions_->update; }

    bool IsSupportState(TLabel label) const { return table_.count(label) > 0; }
    std::optional<TLabel> current() const { return current_; }

    StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;
    ~StateMachine() {
        if (!frame_) return;
        frame_->machineGone = true;
        for (auto& [label, actions] : table_) frame_->retired.push_back(std::move(actions));
    }

  private:
    // What the outermost running action needs kept until it returns.
    struct RunFrame {
        std::vector<std::unique_ptr<Actions>> retired;
        bool machineGone = false;
    };

    // Runs an action; false when the action destroyed the machine.
    bool Run(const Action& action) {
        if (RunFrame* outer = frame_) {  // nested: the outermost run keeps everything alive
            action();
            return !outer->machineGone;
        }
        RunFrame frame;
        struct Leave {
            StateMachine* machine;
            RunFrame& frame;
            ~Leave() {
                if (!frame.machineGone) machine->frame_ = nullptr;
            }
        } leave{this, frame};
        frame_ = &frame;
        action();
        return !frame.machineGone;
    }

    std::map<TLabel, std::unique_ptr<Actions>> table_;
    std::optional<TLabel> current_;
    Actions* currentActions_ = nullptr;  // the entry of current_, if the table has one
    RunFrame* frame_ = nullptr;          // while an action runs
};

}  // namespace game
