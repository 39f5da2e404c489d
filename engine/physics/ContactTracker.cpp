/*
 * Compares the pairs touching now with those of the last update and writes the difference as
 * events. It rests on current_ staying sorted, which the merge and the binary search both need.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

namespace engine {

void ContactTracker::Update(const std::vector<TriggerContact>& touching,
                            std::vector<ContactEvent>& events) {
    // Early ends were collected in call order, so they are sorted into pair order here.
    std::sort(ended_.begin(), ended_.end());
    for (const auto& c : ended_) events.push_back({ContactPhase::Exit, c});
    ended_.clear();

    // Both lists are sorted: one merge walk finds new, kept and lost pairs.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < current_.size() || j < touching.size()) {
        // With current_ (1,2), (1,3) and touching (1,3), (2,4) the walk gives exit (1,2), stay
        // (1,3), enter (2,4).
        if (j == touching.size() || (i < current_.size() && current_[i] < touching[j])) {
            events.push_back({ContactPhase::Exit, current_[i++]});
        } else if (i == current_.size() || touching[j] < current_[i]) {
            events.push_back({ContactPhase::Enter, touching[j++]});
        } else {
            events.push_back({ContactPhase::Stay, touching[j]});
            ++i;
            ++j;
        }
    }
    current_ = touching;
}

void ContactTracker::EndContactsOf(ColliderId id) {
    auto involved = [id](const TriggerContact& c) { return c.first == id || c.second == id; };
    for (const auto& c : current_)
        if (involved(c)) ended_.push_back(c);
    // Removed here so that Update does not report a second exit for them.
    std::erase_if(current_, involved);
}

void ContactTracker::Clear() {
    current_.clear();
    ended_.clear();
}

bool ContactTracker::Touching(ColliderId a, ColliderId b) const {
    TriggerContact key;
    key.first = std::min(a, b);
    key.second = std::max(a, b);
    return std::binary_search(current_.begin(), current_.end(), key);
}

}  // namespace engine
