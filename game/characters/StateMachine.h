#pragma once
// A small labelled state machine: a table from label to three optional actions (start,
// update, stop) and a current state.
//  - Add replaces an entry; AddIfAbsent keeps the first entry of a label.
//  - SetState runs the current state's stop, makes the new label current, runs its start,
//    even when the label is the current one.
//  - Update runs the current state's update.
#include <functional>
#include <map>
#include <optional>

namespace game {

template <class TLabel>
class StateMachine {
  public:
    using Action = std::function<void()>;
    struct Actions {
        Action start, update, stop;
    };

    void Add(TLabel label, Actions actions) { table_[label] = std::move(actions); }
    bool AddIfAbsent(TLabel label, Actions actions) {
        return table_.emplace(label, std::move(actions)).second;
    }

    void SetState(TLabel label) {
        if (current_) {
            auto it = table_.find(*current_);
            if (it != table_.end() && it->second.stop) {
                Action stop = it->second.stop;  // a copy: the action may rebuild the table
                stop();
            }
        }
        current_ = label;
        auto it = table_.find(label);
        if (it != table_.end() && it->second.start) {
            Action start = it->second.start;
            start();
        }
    }

    void Update() {
        if (!current_) return;
        auto it = table_.find(*current_);
        if (it != table_.end() && it->second.update) {
            Action update = it->second.update;
            update();
        }
    }

    bool IsSupportState(TLabel label) const { return table_.count(label) > 0; }
    std::optional<TLabel> current() const { return current_; }

  private:
    std::map<TLabel, Actions> table_;
    std::optional<TLabel> current_;
};

}  // namespace game
