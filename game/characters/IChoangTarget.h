#pragma once
// A bot's brain as the stunning bomb sees it: it is handed the stun as a trigger task that
// overrides whatever the bot was doing for the given time.
namespace game {

class IChoangTarget {
  public:
    virtual ~IChoangTarget() = default;
    // Run the stun task (task state E_Choang, rate 1) for `duration` seconds.
    virtual void TriggerChoangTask(float duration) = 0;
};

}  // namespace game
