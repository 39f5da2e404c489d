/*
 * Builds a frog from its template's module names and drives it through the match. Awake resolves
 * the names to child components. Setup settles the frog's role and whether it is a respawn,
 * LoadConfigData chooses identity, catalogue record and weapon, and Init hands the records to the
 * modules and subscribes to the match hub. After that, OnUpdate and ChangeState work through the
 * modules in list order, and hub messages become state changes. Bots share the static
 * PopupMatching::peekIndex, which moves on as each takes a participant.
 */
#include "game/characters/MainCharactor.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/characters/BaseCharactorModule.h"
#include "game/characters/CharactorData_SO.h"
#include "game/foundation/CollectionUtil.h"
#include "game/match/GameEvent.h"
#include "game/match/GameManager.h"
#include "game/match/ItemType.h"
#include "game/match/PointBoard.h"
#include "game/match/UI_Stamina.h"
#include "game/profile/FrogDataManager.h"
#include "game/profile/User.h"
#include "game/profile/WeaponDataManager.h"
#include "game/ui/FlagManager.h"
#include "game/ui/PopupMatching.h"

namespace game {

PB_COMPONENT(MainCharactor);

namespace {

// The shared catalogue record of a frog; logged and none when the catalogue lacks it.
std::shared_ptr<const CharactorData_SO> LookUpFrog(const FrogDataManager& frogs, ItemID frogID) {
    const CharactorData_SO* record = frogs.Get(frogID);
    if (record == nullptr) {
        engine::Log::Error("MainCharactor: the frog catalogue has no frog " +
                           std::to_string(static_cast<int>(frogID)));
        return nullptr;
    }
    // The catalogue lives for the run; the frog only borrows its record.
    return std::shared_ptr<const CharactorData_SO>(record, [](const CharactorData_SO*) {});
}

}  // namespace

void MainCharactor::Awake() {
    BaseCharactor::Awake();
    ResolveModules();
}

void MainCharactor::ResolveModules() {
    subMachines.clear();
    missingModules_.clear();
    std::vector<BaseCharactorModule*> candidates =
        gameObject()->GetComponentsInChildren<BaseCharactorModule>(true);
    // Follows the template's order, which every later loop relies on. A component already taken is
    // skipped, so a name listed twice needs two components; with just one, the second mention is
    // logged and lands in missingModules_.
    for (const std::string& name : subMachineNames) {
        BaseCharactorModule* found = nullptr;
        for (BaseCharactorModule* m : candidates)
            if (m->typeName() == name &&
                std::find(subMachines.begin(), subMachines.end(), m) == subMachines.end()) {
                found = m;
                break;
            }
        if (found == nullptr) {
            missingModules_.push_back(name);
            engine::Log::Error(gameObject()->name() + ": the frog has no module \"" + name + "\"");
            continue;
        }
        subMachines.push_back(found);
    }
    // GetModule notices a changed list only by its size, so a rebuild that ends at the same size
    // must drop the remembered answers here.
    ForgetModuleLookups();
}

// Null and already listed modules are ignored. The new module gets the same root and records as
// Init gives the others, before its BaseInit runs. OnUpdate picks it up because the list size no
// longer matches updatingFor_.
void MainCharactor::AddModule(BaseCharactorModule* module) {
    if (module == nullptr ||
        std::find(subMachines.begin(), subMachines.end(), module) != subMachines.end())
        return;
    subMachines.push_back(module);
    ForgetModuleLookups();
    // Init and ChangeState stop at this count, so without the new value the added module would
    // hear no state changes.
    subMachineCount = static_cast<int>(subMachines.size());
    module->root = this;
    module->dataSave = dataSave;
    module->data = data;
    module->BaseInit();
}

void MainCharactor::Setup(bool _isBoss, bool _isTut) {
    // LoadConfigData reads isTut, isBoss and isReSpawn, so all three have to be settled before it
    // runs.
    isTut = _isTut;
    isBoss = _isBoss;
    subMachineCount = static_cast<int>(subMachines.size());
    isReSpawn = false;
    // The boss may be handed a dead bot's object by the pool; it is a new frog all the
    // same (a fresh identity and counters, its own protection), never that bot's respawn.
    if (!isBoss && mainMachine && GetState() == State::Die) isReSpawn = true;
    BaseInit();
    // A boss and a tutorial enemy stay out of the live list, while the tutorial's player still
    // joins it.
    if (!isBoss && !(isEnemy && isTut) && charactorList != nullptr)
        charactorList->Add(gameObject());
}

bool MainCharactor::LoadConfigData() {
    const FrogDataManager& frogs = FrogDataManager::Instance();
    User& user = User::Instance();
    ItemID weaponID = ItemID::None;
    if (isEnemy) {
        // A bot that already has a playerInfo keeps it, so a respawn stays the same participant
        // and uses up no further peekIndex.
        if (playerInfo == nullptr) {
            if (isTut) {
                playerInfo = std::make_shared<PlayerInfo>("Enemy", "", ItemID::Frog_Poppy);
                playerInfo->botLevel = PopupMatching::maxBotLevel;
            } else {
                engine::Log::Info("+++++ peek index " + std::to_string(PopupMatching::peekIndex));
                const std::vector<PlayerInfoPtr>& infos = PopupMatching::playerInfos;
                // With 3 participants, peekIndex 2 yields the last one and moves to 3; the next
                // bot then fails the range test and gets a fake user, leaving the index at 3.
                if (PopupMatching::peekIndex >= 0 &&
                    PopupMatching::peekIndex < static_cast<int>(infos.size()) &&
                    infos[static_cast<std::size_t>(PopupMatching::peekIndex)] != nullptr) {
                    playerInfo = infos[static_cast<std::size_t>(PopupMatching::peekIndex)];
                    ++PopupMatching::peekIndex;
                } else {
                    engine::Log::Info("????????? peek index " +
                                      std::to_string(PopupMatching::peekIndex));
                    FlagManager* flags = FlagManager::Instance();
                    std::vector<PlayerInfoPtr> fresh;
                    if (flags != nullptr) fresh = flags->GetFakeUser(1);
                    // Without fake users the bot still needs somebody to be.
                    playerInfo =
                        !fresh.empty() && fresh.front() != nullptr
                            ? fresh.front()
                            : std::make_shared<PlayerInfo>("Enemy", "", ItemType::defaultFrog);
                }
            }
        }
        // This replaces whatever playerInfo was kept or picked above, so a boss on a reused bot
        // object does not carry that bot's identity.
        if (isBoss) {
            std::vector<const CharactorData_SO*> mapFrogs;
            for (const CharactorData_SO& d : frogs.frogDatas)
                if (d.unlockType == UnlockType::CompleteMap) mapFrogs.push_back(&d);
            // Sorting lets the map number serve as an index: with requirements 3, 1 and 2, map 0
            // gets the frog that requires 1. Frogs with equal requirements keep their catalogue
            // order.
            std::stable_sort(mapFrogs.begin(), mapFrogs.end(),
                             [](const CharactorData_SO* a, const CharactorData_SO* b) {
                                 return a->requireCompleteMap < b->requireCompleteMap;
                             });
            std::vector<ItemID> mapFrogIDs;
            for (const CharactorData_SO* d : mapFrogs) mapFrogIDs.push_back(d->frogID);
            // The catalogue carries one map frog per map; a short list falls back to the
            // draw among the other frogs rather than reading past its end.
            const int map = user.Map();
            ItemID bossFrog = map >= 0 && map < static_cast<int>(mapFrogIDs.size())
                                  ? mapFrogIDs[static_cast<std::size_t>(map)]
                                  : ItemID::None;
            std::vector<ItemID> others;
            for (const CharactorData_SO& d : frogs.frogDatas)
                if (std::find(mapFrogIDs.begin(), mapFrogIDs.end(), d.frogID) == mapFrogIDs.end())
                    others.push_back(d.frogID);
            // A roll of 50 or more swaps the map's frog for one of the others, so 73 swaps and 20
            // keeps it. Without a map frog the draw happens whatever the roll. If there are no
            // others either, the default frog steps in below.
            if ((engine::Random::Range(0, 100) >= 50 || bossFrog == ItemID::None) &&
                !others.empty())
                bossFrog = CollectionUtil::GetRandom(others);
            if (bossFrog == ItemID::None) bossFrog = ItemType::defaultFrog;
            playerInfo = std::make_shared<PlayerInfo>("BOSS", "", bossFrog);
            playerInfo->botLevel = PopupMatching::maxBotLevel;
        }
        dataSave = LookUpFrog(frogs, playerInfo->frogID);
        // Without a catalogue record the method stops before touching data, so name, points and
        // weapon stay as they were.
        if (dataSave == nullptr) return true;
        // An existing record is refilled in place rather than replaced, so whoever shares the
        // pointer keeps seeing this frog's data.
        if (data == nullptr)
            data = std::shared_ptr<CharactorData_SO>(dataSave->CreateInstance());
        else
            data->Copy(*dataSave, isReSpawn);
        data->playerName = playerInfo->name;
        if (isBoss) {
            data->point = kBossPoint;
            data->rank = 1;
            std::vector<ItemID> strong;
            // The player's own weapon is left out of the draw. If no other weapon has two stars or
            // more, the boss takes the default one.
            for (const WeaponData& w : WeaponDataManager::Instance().weaponDatas)
                if (w.star >= 2 && w.id != user.usingWeapon()) strong.push_back(w.id);
            weaponID = strong.empty() ? ItemType::defaultWeapon : CollectionUtil::GetRandom(strong);
        } else {
            // Drawn anew on every load, so a respawned bot may carry a different weapon.
            weaponID = CollectionUtil::GetRandom(ItemType::weapons());
        }
    } else {
        const std::vector<PlayerInfoPtr>& infos = PopupMatching::playerInfos;
        // The first participant is the player, and it wins over a playerInfo set earlier.
        if (!infos.empty() && infos.front() != nullptr) {
            playerInfo = infos.front();
        } else if (playerInfo == nullptr) {
            // A match started without its participants (tools, tests) still has a player.
            playerInfo =
                std::make_shared<PlayerInfo>(user.UserName(), user.CountryCode(), user.usingFrog());
        }
        // Later choices override earlier ones: the user's own pair, then the fixed pair of play
        // count 1 or 2, then anything being tried out. Frog and weapon are overridden separately,
        // so on play count 2 with just a frog on trial, the player gets that frog with
        // Weapon_Match_2.
        ItemID frogID = user.usingFrog();
        weaponID = user.usingWeapon();
        const int playCount = user.Item(ItemID::PlayCount);
        if (playCount == 1) {
            frogID = GameManager::Frog_Match_1;
            weaponID = GameManager::Weapon_Match_1;
        } else if (playCount == 2) {
            frogID = GameManager::Frog_Match_2;
            weaponID = GameManager::Weapon_Match_2;
        }
        if (user.tryingFrog != ItemID::None) frogID = user.tryingFrog;
        if (user.tryingWeapon != ItemID::None) weaponID = user.tryingWeapon;
        // The record follows frogID as settled above, which may differ from playerInfo->frogID.
        dataSave = LookUpFrog(frogs, frogID);
        if (dataSave == nullptr) return true;
        if (data == nullptr) {
            // The match screen watches the record the scene gave the match manager.
            GameManager* manager = GameManager::Instance();
            // A playerData that already exists is kept, since others may hold it. With no manager
            // the frog gets a record of its own.
            if (manager != nullptr && manager->playerData == nullptr)
                manager->playerData = std::make_shared<CharactorData_SO>();
            data = manager != nullptr ? manager->playerData : std::make_shared<CharactorData_SO>();
        }
        data->Copy(*dataSave, isReSpawn);
        data->playerName = user.UserName();
    }
    // Written after the catalogue record has been copied in, so the copy cannot overwrite the
    // choice.
    data->usingWeapon = weaponID;
    data->OnPointChanged();
    return true;
}

void MainCharactor::Init() {
    // The count is a public field kept apart from the list, so both limits are checked before
    // indexing.
    for (int i = 0; i < subMachineCount && i < static_cast<int>(subMachines.size()); ++i) {
        BaseCharactorModule* m = subMachines[static_cast<std::size_t>(i)];
        m->root = this;
        // Handed out again on each Init, because a reused frog may have loaded a different
        // catalogue record since the last one.
        m->dataSave = dataSave;
        m->data = data;
        m->BaseInit();
    }
    // Init can run again on a reused frog; removing first leaves it with a single subscription.
    GameEvent::OnAllCharactorMessage.Remove(this);
    GameEvent::OnAllCharactorMessage.Add(
        this, [this](CharactorMessageID message) { OnMessageReceived(message); });
    if (UI_Stamina* staminaBar = UI_Stamina::Instance()) staminaBar->Init();
}

void MainCharactor::CollectUpdatingModules() {
    updating_.clear();
    for (std::size_t i = 0; i < subMachines.size(); ++i)
        if (subMachines[i]->NeedsUpdate()) updating_.push_back(i);
    // Remembers the list size as well as the flag, so an added module forces a new collection even
    // if no state changed.
    updatingFor_ = subMachines.size();
    updatingStale_ = false;
}

// Every module in list order whose state has work this frame. Most frames no state
// changes, and the list of those modules is kept from the frame before; when a module's
// update changes a state, the modules after it look for themselves again, as the change
// may have given them work or taken it away.
void MainCharactor::OnUpdate() {
    // Runs ahead of the staleness check, so a module state changed in here is taken into account
    // in this same frame.
    BaseCharactor::OnUpdate();
    if (updatingStale_ || updatingFor_ != subMachines.size()) CollectUpdatingModules();
    for (std::size_t k = 0; k < updating_.size(); ++k) {
        const std::size_t i = updating_[k];
        if (i >= subMachines.size()) break;
        if (subMachines[i]->NeedsUpdate()) subMachines[i]->OnUpdate();
        if (!updatingStale_ && updatingFor_ == subMachines.size()) continue;
        // Say updating_ holds 0, 2 and 5, and module 2 changes a state: 3, 4, 5 and the rest are
        // now asked directly, so none is missed or run twice. The size is read on each pass, so a
        // module appended meanwhile is asked too.
        for (std::size_t j = i + 1; j < subMachines.size(); ++j)
            if (subMachines[j]->NeedsUpdate()) subMachines[j]->OnUpdate();
        // updatingStale_ or the size mismatch is left standing, which makes the next frame collect
        // the list again.
        return;
    }
}

void MainCharactor::ChangeState(State newState, State oldState, BaseCharactor* sender,
                                TransferDataPtr transferData) {
    // The frog's own change comes first; the modules are told afterwards, in list order.
    ApplyChange(newState, oldState, transferData);
    for (int i = 0; i < subMachineCount && i < static_cast<int>(subMachines.size()); ++i) {
        BaseCharactorModule* m = subMachines[static_cast<std::size_t>(i)];
        // A module takes None as its own current state (BaseCharactorModule::ChangeState).
        if (!m->Hears(newState) && !m->Keeps(oldState == State::None ? m->GetState() : oldState))
            continue;
        // Modules receive this frog as the sender, whatever `sender` the caller passed in.
        m->ChangeState(newState, oldState, this, transferData);
    }
}

void MainCharactor::OnMessageReceived(CharactorMessageID message) {
    switch (message) {
        case CharactorMessageID::StartGame:
            ChangeState(State::Start);
            break;
        case CharactorMessageID::EndGame: {
            PointBoard* board = PointBoard::Instance();
            // With no board or no winner this is null, which matches no frog, so the frog goes to
            // Lose.
            const PointBoardEntry* winner = board ? board->GetWinner() : nullptr;
            ChangeState(winner == static_cast<const PointBoardEntry*>(this) ? State::Win
                                                                            : State::Lose);
            break;
        }
        default:
            break;
    }
}

void MainCharactor::OnDespawn() {
    // The hub subscription is not touched here: Init renews it and OnDestroy ends it.
    ILiveContentPoolable::OnDespawn();
    if (charactorList != nullptr) charactorList->Remove(gameObject());
}

void MainCharactor::OnDestroy() {
    // A destroyed frog (the boss) must no longer hear the hub.
    GameEvent::OnAllCharactorMessage.Remove(this);
    // The list is shared and can outlive the frog, so a destroyed object must not remain in it.
    if (charactorList != nullptr) charactorList->Remove(gameObject());
}

}  // namespace game
