/*
 * Turns state tables, which name actions as text, into lists of functions and target components,
 * and runs those lists as the state changes. BaseInit binds the tables, builds the machine and the
 * heard and kept sets, and enters the initial state. From then on ChangeState passes each change
 * to ApplyChange, and OnUpdate runs the cached list of the current state. That cache is separate
 * from the machine, so each SetState here is followed by FindCurrentUpdate.
 */
#include "game/characters/BaseCharactor.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/characters/StateAction.h"

namespace game {

using S = CharactorState;

// These four carry no actions. BaseInit adds them after the template's states, so a template that
// defines one of them keeps its own version.
const StateInfo<S> BaseCharactor::NoneState{S::None, {}, {}, {}};
const StateInfo<S> BaseCharactor::DieState{S::Die, {}, {}, {}};
const StateInfo<S> BaseCharactor::WinState{S::Win, {}, {}, {}};
const StateInfo<S> BaseCharactor::LoseState{S::Lose, {}, {}, {}};
const std::vector<S> BaseCharactor::EnemySmartStates{
    S::E_Eat,        S::E_TryMoveKill,    S::E_TryRunKill,    S::E_TryMoveAway,
    S::E_TryRunAway, S::E_MoveSpinAround, S::E_RunSpinAround, S::E_EatFast};

namespace {

// The components of the frog whose machines were set up last, kept while the hierarchy stays
// as it was: the root's set-up initialises every module right after itself, and each module
// would gather the same list again.
std::vector<engine::Component*> ComponentsOf(const engine::GameObject& frog) {
    // A cache of one entry, shared by all frogs. Both the frog and the hierarchy version must
    // match, or the list is gathered again; the caller gets a copy, which a later gathering for
    // another frog cannot change.
    static const engine::GameObject* gatheredFor = nullptr;
    static std::uint64_t gatheredAt = 0;
    static std::vector<engine::Component*> gathered;
    const std::uint64_t now = engine::GameObject::HierarchyVersion();
    if (gatheredFor != &frog || gatheredAt != now) {
        gathered = frog.GetComponentsInChildren<engine::Component>(true);
        gatheredFor = &frog;
        gatheredAt = now;
    }
    return gathered;
}

}  // namespace

engine::GameObject* BaseCharactor::FrogObject() const {
    return gameObject();
}

// Bound actions keep the order of the names. A name that is unknown, or that no component serves,
// is skipped and the rest are still bound; with `missing` given it is collected there instead of
// logged.
BaseCharactor::BoundList BaseCharactor::Bind(const std::vector<std::string>& names,
                                             std::vector<engine::Component*>& components,
                                             std::vector<std::string>* missing) const {
    BoundList out;
    if (names.empty()) return out;
    engine::GameObject* frog = FrogObject();
    if (frog == nullptr) return out;
    if (components.empty()) components = ComponentsOf(*frog);
    for (const std::string& name : names) {
        const StateActions::Entry* entry = StateActions::Find(name);
        engine::Component* target = nullptr;
        // A machine's own operations run on itself; others on the frog's first component of
        // that type.
        if (entry != nullptr && entry->isType(*this)) target = const_cast<BaseCharactor*>(this);
        if (entry != nullptr && target == nullptr)
            for (engine::Component* c : components)
                if (entry->isType(*c)) {
                    target = c;
                    break;
                }
        if (target == nullptr) {
            if (missing)
                missing->push_back(name);
            else
                engine::Log::Error(frog->name() + ": no component offers the state action \"" +
                                   name + "\"");
            continue;
        }
        out.push_back({entry->fn, target});
    }
    return out;
}

// The weak target is looked up just before each call, so an action that destroys the target of a
// later one makes that later one be skipped.
void BaseCharactor::Run(const BoundList& list) {
    for (const BoundAction& a : list)
        if (engine::Component* c = a.target.Get()) a.fn(*c);
}

// Runs Bind over both tables only for the names it fails to place. A name missing from two lists
// is reported twice, and without a frog object Bind returns early and nothing is reported.
std::vector<std::string> BaseCharactor::UnboundActions() const {
    std::vector<std::string> missing;
    std::vector<engine::Component*> components;
    for (const auto* table : {&stateInfos, &notSupportStateInfos})
        for (const auto& info : *table)
            for (const auto* list : {&info.onStart, &info.onUpdate, &info.onStop})
                Bind(*list, components, &missing);
    return missing;
}

void BaseCharactor::BaseInit() {
    // Runs before the tables are read, so whatever an override loads into them is what gets bound.
    LoadConfigData();
    mainMachine = std::make_unique<StateMachine<S>>();
    std::vector<engine::Component*> components;
    // Most states bind nothing to most of their three moments: only a list with actions is
    // kept (and allocated).
    const auto action = [&](const std::vector<std::string>& names) -> StateMachine<S>::Action {
        BoundList bound = Bind(names, components);
        if (bound.empty()) return nullptr;
        auto list = std::make_shared<const BoundList>(std::move(bound));
        return [list] { Run(*list); };
    };
    updates_.clear();
    currentUpdate_.reset();
    for (const auto& info : stateInfos) {
        StateMachine<S>::Actions actions;
        actions.start = action(info.onStart);
        BoundList update = Bind(info.onUpdate, components);
        actions.stop = action(info.onStop);
        // The first entry for a state wins: if Move is listed twice, the second one's update list
        // is dropped along with its start and stop. The add must stay the left operand, or states
        // without update actions would never reach the machine.
        if (mainMachine->AddIfAbsent(info.state, std::move(actions)) && !update.empty())
            updates_.emplace_back(info.state, std::make_shared<const BoundList>(std::move(update)));
    }
    for (const auto* common : {&NoneState, &DieState, &WinState, &LoseState})
        mainMachine->AddIfAbsent(common->state, {});
    momentary_.clear();
    for (const auto& info : notSupportStateInfos)
        momentary_.push_back(
            {info.state, Bind(info.onStart, components), Bind(info.onStop, components)});
    // Needs momentary_ complete, since the kept set is built from it.
    CollectHeard();
    Init();
    mainMachine->SetState(initState);
    FindCurrentUpdate();
    IsInit = true;
    OnMachineChanged();
}

void BaseCharactor::OnUpdate() {
    if (!IsInit || currentUpdate_ == nullptr) return;
    const std::shared_ptr<const BoundList> running = currentUpdate_;
    // An action here may change the state, which replaces currentUpdate_; the rest of the old
    // state's list still runs this frame.
    Run(*running);
}

// Leaves the pointer null when the state has no update actions, which is how NeedsUpdate tells the
// root to skip this machine.
void BaseCharactor::FindCurrentUpdate() {
    currentUpdate_.reset();
    if (!mainMachine || !mainMachine->current()) return;
    const S now = *mainMachine->current();
    for (const auto& [state, list] : updates_)
        if (state == now) {
            currentUpdate_ = list;
            return;
        }
}

S BaseCharactor::GetState() const {
    if (!mainMachine || !mainMachine->current()) return S::None;
    return *mainMachine->current();
}

bool BaseCharactor::IsDead() const {
    const S s = GetState();
    // GetState also answers None for a machine without a state, so the machine is checked too: a
    // deadState that lists None must not make an unbuilt machine count as dead.
    return mainMachine && mainMachine->current() &&
           std::find(deadState.begin(), deadState.end(), s) != deadState.end();
}

void BaseCharactor::CollectHeard() {
    const auto settle = [](std::vector<S>& states, std::uint64_t& mask) {
        std::sort(states.begin(), states.end());
        states.erase(std::unique(states.begin(), states.end()), states.end());
        mask = 0;
        // StateBit takes the top six bits of a 32-bit product: state number 1 sets bit 39, number
        // 2 sets bit 15. Two states can share a bit, so a set bit still needs the search in Finds,
        // while a clear bit proves the state absent.
        for (S s : states) mask |= StateBit(s);
    };
    kept_.clear();
    for (const auto& m : momentary_) kept_.push_back(m.state);
    for (S s : DataStates()) kept_.push_back(s);
    settle(kept_, keptMask_);
    // Starting from the kept states makes every kept state a heard one too.
    heard_ = kept_;
    for (const auto& info : stateInfos) heard_.push_back(info.state);
    for (const auto* common : {&NoneState, &DieState, &WinState, &LoseState})
        heard_.push_back(common->state);
    settle(heard_, heardMask_);
    heardBuilt_ = true;
}

TransferDataPtr BaseCharactor::GetTransferData(S state) const {
    // A state served but not kept can still have an entry, because ApplyChange stores data for any
    // state, and the change that would clear it may not be handed to this machine. Such an entry
    // must not be read.
    if (!Keeps(state)) return nullptr;
    for (const auto& [s, d] : transferDataDic)
        if (s == state) return d;
    return nullptr;
}

void BaseCharactor::StoreTransferData(S state, const TransferDataPtr& transferData) {
    for (auto& [s, d] : transferDataDic)
        if (s == state) {
            d = transferData;
            return;
        }
    // No entry reads as no data: clearing a state never stored needs none.
    if (transferData != nullptr) transferDataDic.emplace_back(state, transferData);
}

void BaseCharactor::CheckNotSupportStart(S state, const TransferDataPtr& transferData) {
    for (const auto& m : momentary_)
        if (m.state == state) {
            OnNotSupportStart(state, transferData);
            Run(m.onStart);
            return;
        }
}

void BaseCharactor::CheckNotSupportStop(S state, const TransferDataPtr& transferData) {
    for (const auto& m : momentary_)
        if (m.state == state) {
            OnNotSupportStop(state);
            Run(m.onStop);
            return;
        }
}

// New data is stored first so that start actions can read it, and the old state's data is cleared
// last so that stop actions still can. The change into a dead state passes the first check; later
// ones are dropped until BaseInit sets the initial state directly. Momentary actions run even when
// the machine does not serve the new state or refuses a repeat.
void BaseCharactor::ApplyChange(S newState, S oldState, const TransferDataPtr& transferData) {
    if (IsDead()) return;
    StoreTransferData(newState, transferData);
    CheckNotSupportStart(newState, transferData);
    CheckNotSupportStop(oldState, transferData);
    if (mainMachine && mainMachine->IsSupportState(newState) &&
        (setSameState || newState != GetState())) {
        mainMachine->SetState(newState);
        FindCurrentUpdate();
        OnMachineChanged();
    }
    StoreTransferData(oldState, nullptr);
}

// The sender is not needed here; the module override uses it to tell a change handed down by the
// root from one of its own.
void BaseCharactor::ChangeState(S newState, S oldState, BaseCharactor* sender,
                                TransferDataPtr transferData) {
    ApplyChange(newState, oldState, transferData);
}

}  // namespace game
