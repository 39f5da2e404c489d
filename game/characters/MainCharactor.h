#pragma once
// The root of a frog: its identity, its records, the ordered list of modules it drives,
// and the bridge from the match hub's messages to the frog's states.
#include <string>
#include <vector>

#include "engine/core/Cell.h"
#include "game/characters/BaseCharactor.h"
#include "game/match/CharactorList.h"
#include "game/match/GameState.h"
#include "game/match/PointBoardEntry.h"
#include "game/ui/PlayerInfo.h"

namespace game {

class BaseCharactorModule;

class MainCharactor : public BaseCharactor, public PointBoardEntry {
  public:
    // A boss starts this far ahead of everyone: its point only sorts it, nobody earned it.
    static constexpr int kBossPoint = 1000000;

    PlayerInfoPtr playerInfo;
    bool isEnemy = false;  // template data: true on bot templates
    bool isBoss = false;
    bool isTut = false;
    // The live frogs (the scoreboard holds the same collection).
    std::shared_ptr<engine::ObjectCollection> charactorList = SharedCharactorList();
    // Template data: module component types, in initialisation, update and message order.
    std::vector<std::string> subMachineNames;
    std::vector<BaseCharactorModule*> subMachines;
    int subMachineCount = 0;
    bool isReSpawn = false;

    template <class F>
    static void DescribeFields(F& f) {
        BaseCharactor::DescribeFields(f);
        f.Field("isEnemy", &MainCharactor::isEnemy);
        f.Field("subMachines", &MainCharactor::subMachineNames);
    }

    // The shared list of live frogs of the run.
    static engine::ObjectCollection& LiveFrogs() { return *SharedCharactorList(); }

    const CharactorData_SO* BoardData() const override { return data.get(); }
    bool IsBot() const override { return isEnemy; }

    void Awake() override;
    void Update() override { OnUpdate(); }
    void OnDestroy() override;
    void OnDespawn() override;

    void Setup(bool _isBoss, bool _isTut);
    void Init() override;
    bool LoadConfigData() override;
    void OnUpdate() override;
    void ChangeState(State newState, State oldState = State::None, BaseCharactor* sender = nullptr,
                     TransferDataPtr transferData = nullptr) override;

    // The first module that is a T. The answer is remembered per type until the module
    // list changes (the bots ask for their brain's legs every frame).
    template <class T>
    T* GetModule() const {
        const void* key = &kModuleKey<T>;
        if (moduleLookupsFor_ == subMachines.size())
            for (const ModuleLookup& l : moduleLookups_)
                if (l.key == key) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (BaseCharactorModule* m : subMachines)
            if ((found = dynamic_cast<T*>(m)) != nullptr) break;
        if (moduleLookupsFor_ != subMachines.size()) ForgetModuleLookups();
        moduleLookups_.push_back({key, found});
        return found;
    }
    // A module's state changed: which modules need their update is looked at again.
    void ModulesChanged() { updatingStale_ = true; }

    // Appends a module at run time (the tutorial gives the player's frog a navigation module).
    void AddModule(BaseCharactorModule* module);

    // Template names that matched no module component (content check).
    std::vector<std::string> MissingModules() const { return missingModules_; }

  private:
    template <class T>
    static inline const char kModuleKey = 0;
    struct ModuleLookup {
        const void* key;
        void* found;  // a T*, or nothing
    };
    void ForgetModuleLookups() const {
        moduleLookups_.clear();
        moduleLookupsFor_ = subMachines.size();
    }
    mutable std::vector<ModuleLookup> moduleLookups_;
    mutable std::size_t moduleLookupsFor_ = 0;  // the list size they were made for

    // The modules whose OnUpdate does something this frame, by index, in list order.
    void CollectUpdatingModules();
    std::vector<std::size_t> updating_;
    std::size_t updatingFor_ = 0;  // the list size they were collected for
    bool updatingStale_ = true;

    void ResolveModules();
    void OnMessageReceived(CharactorMessageID message);
    std::vector<std::string> missingModules_;
};

}  // namespace game
