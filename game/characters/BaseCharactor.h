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
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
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
    bool NeedsUpdate() const { return updatesEveryFrame_ || (IsInit && currentUpdate_ != nullptr); }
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
    // The data of the latest change to that state, as this machine stored it, for a state
    // whose data it keeps (Keeps); none for any other.
    TransferDataPtr GetTransferData(State state) const;

    // Whether a change to `state` can touch this machine: a state it serves or one whose
    // data it keeps. The root hands a change only to the modules that hear its new state
    // or keep the data of its old one: to the others it would only store and clear data
    // nobody reads. Before the first BaseInit a machine hears and keeps every state, and a
    // class that watches every change always does (hearsEveryChange_).
    bool Hears(State state) const { return Finds(heard_, heardMask_, state); }
    // Whether this machine keeps the data of changes to `state`: a state it runs momentary
    // actions for, or one its class reads the data of (DataStates).
    bool Keeps(State state) const { return Finds(kept_, keptMask_, state); }

    // Names of actions the template binds that no component of the frog offers (content check).
    std::vector<std::string> UnboundActions() const;

  protected:
    // After this machine's current state changed (or the machine was built again).
    virtual void OnMachineChanged() {}
    // States whose transfer data this class reads with GetTransferData: it keeps their
    // data (Keeps), whether or not it serves them.
    virtual std::span<const State> DataStates() const { return {}; }
    // Set by a class whose OnUpdate does work besides its machine's update.
    bool updatesEveryFrame_ = false;
    // Set by a class that watches every change (its ChangeState does more than the
    // machine's): it hears and keeps every state.
    bool hearsEveryChange_ = false;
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
    // The states this machine hears and keeps (see Hears, Keeps), each with a bit per
    // state hashed into 64 that turns most others away at once.
    void CollectHeard();
    static std::uint64_t StateBit(State state) {
        return std::uint64_t{1} << ((static_cast<std::uint32_t>(state) * 2654435761u) >> 26);
    }
    bool Finds(const std::vector<State>& states, std::uint64_t mask, State state) const {
        if (!heardBuilt_ || hearsEveryChange_) return true;
        if ((mask & StateBit(state)) == 0) return false;
        return std::find(states.begin(), states.end(), state) != states.end();
    }
    std::vector<State> heard_, kept_;
    std::uint64_t heardMask_ = 0, keptMask_ = 0;
    bool heardBuilt_ = false;
    // The update actions of the states that have some (the machine holds their starts and
    // stops), and those of the current state. Each frame runs the list straight, without a
    // call through the machine; a list stays alive while it runs, even when an action
    // builds the machine again.
    std::vector<std::pair<State, std::shared_ptr<const BoundList>>> updates_;
    std::shared_ptr<const BoundList> currentUpdate_;
};

}  // namespace game
