#pragma once
// Remembers which pairs touched last step and turns this step's touching pairs into
// enter, stay and exit events.
#include <vector>

#include "engine/physics/ContactListener.h"

namespace engine {

class ContactTracker {
  public:
    // touching must be sorted and free of duplicates. Appends to events: first the exits of
    // contacts ended early (EndContactsOf) in pair order, then per pair in order an enter,
    // stay or exit.
    void Update(const std::vector<TriggerContact>& touching, std::vector<ContactEvent>& events);

    // The collider stops touching everything now (disabled, destroyed); the exits go out
    // with the next Update.
    void EndContactsOf(ColliderId id);

    // Forget everything without any exit (the world is cleared).
    void Clear();

    const std::vector<TriggerContact>& Current() const { return current_; }
    bool Touching(ColliderId a, ColliderId b) const;

  private:
    std::vector<TriggerContact> current_;
    std::vector<TriggerContact> ended_;
};

}  // namespace engine
