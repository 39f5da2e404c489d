#pragma once
// Base of a frog's root and of every module: one labelled state machine over the shared
// state enumeration, built from the template's state tables, plus the frog's records.
//
// A change reaching a machine (ChangeState):
//   1. dropped entirely while the machine is in a dead state (Die, Win, Lose);
//   2. its transfer data is stored under the new state;
//   3. momentary entries: the new state's start list, then the old state's stop list;
//   4. the machine switches when it serves the state (and setSameState allows a repeat);
//   5. the data stored under the old state is cleared.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/characters/CharactorState.h"
#include "game/characters/StateInfo.h"
#include "game/characters/StateMachine.h"
#include "game/characters/StateTransferData.h"
#include "game/foundation/ILiveContentPoolable.h"

namespace game {

class CharactorData_SO;

class BaseCharactor : public ILiveContentPoolable {
  public:
    using State = CharactorState;

    std::shared_ptr<const CharactorData_SO> dataSave;  // catalogue record, never written
    std::shared_ptr<CharactorData_SO> data;            // this frog's working record
    std::unique_ptr<StateMachine<State>> mainMachine;
    State initState = State::None;
    bool setSameState = true;
    std::vector<StateInfo<State>> stateInfos;
    std::vector<StateInfo<State>> notSupportStateInfos;
    std::vector<State> deadState{State::Die, State::Win, State::Lose};
    // The data of the latest change to each state, as this machine stored it (a few states
    // per frog, so a flat list; a state whose data was cleared may keep an empty entry).
    std::vector<std::pair<State, TransferDataPtr>> transferDataDic;
    bool IsInit = false;

    template <class F>
    static void DescribeFields(F& f) {
        ILiveContentPoolable::DescribeFields(f);
        f.Field("initState", &BaseCharactor::initState);
        f.Field("setSameState", &BaseCharactor::setSameState);
        f.Field("stateInfos", &BaseCharactor::stateInfos);
        f.Field("notSupportStateInfos", &BaseCharactor::notSupportStateInfos);
    }

    static const StateInfo<State> NoneState;
    static const StateInfo<State> DieState;
    static const StateInfo<State> WinState;
    static const StateInfo<State> LoseState;
    static const std::vector<State> EnemySmartStates;

    virtual void BaseInit();
    virtual void Init() {}
    virtual bool LoadConfigData() { return true; }
    virtual void OnUpdate();
    // Whether OnUpdate would do anything this frame: the current state has an update action,
    // or the class does work of its own every frame. The root skips the modules that would not.
    bool NeedsUpdate() const {
        return updatesEveryFrame_ || (IsInit && currentUpdate_ != nullptr);
    }
    virtual void ChangeState(State newState, State oldState = State::None,
                             BaseCharactor* sender = nullptr,
                             TransferDataPtr transferData = nullptr);
    virtual void CheckNotSupportStart(State state, const TransferDataPtr& transferData);
    virtual void OnNotSupportStart(State state, const TransferDataPtr& transferData) {}
    virtual void CheckNotSupportStop(State state, const TransferDataPtr& transferData);
    virtual void OnNotSupportStop(State state) {}

    // The current state of this object's own machine (None before it has one).
    State GetState() const;
    bool IsDead() const;
    // The data of the latest change to that state, as this machine stored it.
    TransferDataPtr GetTransferData(State state) const;

    // Names of actions the template binds that no component of the frog offers (content check).
    std::vector<std::string> UnboundActions() const;

  protected:
    // After this machine's current state changed (or the machine was built again).
    virtual void OnMachineChanged() {}
    // Set by a class whose OnUpdate does work besides its machine's update.
    bool updatesEveryFrame_ = false;
    // The object whose hierarchy holds the frog's components (the root's object).
    virtual engine::GameObject* FrogObject() const;
    // Steps 1-5 of the class comment on this machine only.
    void ApplyChange(State newState, State oldState, const TransferDataPtr& transferData);
    void StoreTransferData(State state, const TransferDataPtr& transferData);

  private:
    struct BoundAction {
        void (*fn)(engine::Component&) = nullptr;
        engine::Weak<engine::Component> target;
    };
    using BoundList = std::vector<BoundAction>;
    struct BoundMomentary {
        State state;
        BoundList onStart, onStop;
    };
    // `frogComponents` holds the frog's components, gathered on the first call that needs
    // them, so one set-up walks the frog's objects once.
    BoundList Bind(const std::vector<std::string>& names,
                   std::vector<engine::Component*>& frogComponents,
                   std::vector<std::string>* missing = nullptr) const;
    static void Run(const BoundList& list);
    // After the machine's state was set: the update list of the state it is now in.
    void FindCurrentUpdate();
    std::vector<BoundMomentary> momentary_;
    // The update actions of the states that have some (the machine holds their starts and
    // stops), and those of the current state. Each frame runs the list straight, without a
    // call through the machine; a list stays alive while it runs, even when an action
    // builds the machine again.
    std::vector<std::pair<State, std::shared_ptr<const BoundList>>> updates_;
    std::shared_ptr<const BoundList> currentUpdate_;
};

}  // namespace game
