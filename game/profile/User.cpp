/*
 * Holds the player's profile in memory, turns changes into save requests and events, and decides
 * when the file is written. Save() writes at once or puts the object on a pending list shared by
 * all profiles; the end of a frame, the last SaveBatch, Flush() or the destructor leads to
 * Write(), which skips bytes the file already holds. Load() brings in the stored progress and may
 * block writing until the next Load(), to spare a file it could not read. Unlock questions go to
 * UnlockRules with the two catalogues and the item counters.
 */
#include "game/profile/User.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "game/match/GameEvent.h"
#include "game/match/ItemType.h"
#include "game/profile/DataPersistent.h"
#include "game/profile/FrogDataManager.h"
#include "game/profile/UnlockRules.h"
#include "game/profile/WeaponDataManager.h"
#include "game/profile/nrbf/NrbfByteReader.h"
#include "game/profile/nrbf/UserDataWriter.h"

namespace game {
namespace {

constexpr bool kPersistentFolder = true;

std::unique_ptr<User>& Cached() {
    static std::unique_ptr<User> user;
    return user;
}

std::vector<ItemValue> LoadDefaultItems() {
    const auto json = engine::Resources::LoadJson("UserData/User");
    if (!json) {
        engine::Log::Error(
            "UserData/User: content missing; the profile starts without default items");
        return {};
    }
    // Filled entry by entry: a bad entry ends the loop, and those before it are kept.
    std::vector<ItemValue> items;
    try {
        for (const auto& entry : json->at("defaultItems"))
            items.push_back(ItemValue::FromJson(entry));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("UserData/User: defaultItems: ") + e.what());
    }
    return items;
}

// Profiles with a save waiting for the end of the frame or batch.
std::vector<User*>& Pending() {
    static std::vector<User*> users;
    return users;
}

bool& InFrame() {
    static bool inFrame = false;
    return inFrame;
}

// A count and not a flag, so that batches can nest; only the outermost one's end lets the writes
// go.
int& BatchDepth() {
    static int depth = 0;
    return depth;
}

void FlushPending() {
    // A listener run by a write may change a profile again; take the list first.
    std::vector<User*> users;
    users.swap(Pending());
    for (User* user : users) user->Flush();
}

// The frame loop tells the profile when a frame begins and ends. Registered once, by the
// first profile; the engine keeps systems across resets.
void HookIntoFrames() {
    static const bool hooked = [] {
        engine::Engine::AddSystem(engine::FramePhase::Input, "profile.frame-begins",
                                  [] { InFrame() = true; });
        engine::Engine::AddSystem(engine::FramePhase::EndOfFrame, "profile.frame-ends", [] {
            InFrame() = false;
            // A batch still open here keeps the list; its destructor writes it, or a later frame's
            // end does.
            if (BatchDepth() == 0) FlushPending();
        });
        // On an engine reset the frame flag is cleared, so that later saves do not wait for a
        // frame's end, and the list is written whatever the batch depth.
        engine::Engine::AddResetHook("profile.saves", [] {
            InFrame() = false;
            FlushPending();
        });
        return true;
    }();
    (void)hooked;
}

}  // namespace

User::SaveBatch::SaveBatch() {
    ++BatchDepth();
}

User::SaveBatch::~SaveBatch() {
    // Inside a frame the end-of-frame system does the writing, so a batch there adds no write of
    // its own.
    if (--BatchDepth() == 0 && !InFrame()) FlushPending();
}

User& User::Instance() {
    if (!Cached()) Cached() = std::make_unique<User>(LoadDefaultItems());
    return *Cached();
}

void User::ResetInstance() {
    Cached().reset();
}

ProfileServices& User::Services() {
    // Kept outside the User object, so the hooks survive ResetInstance().
    static ProfileServices services;
    return services;
}

User::User(std::vector<ItemValue> items) : defaultItems(std::move(items)) {
    HookIntoFrames();
}

User::~User() {
    // Also takes this object off the pending list, which holds bare pointers.
    Flush();
}

// ---------------------------------------------------------------- file

void User::Load() {
    // Every trace of the previous file state goes first: a save still pending is dropped, not
    // written, because userData is about to be replaced.
    saveBlocked_ = false;
    saveProblem_.clear();
    unsaved_ = false;
    if (pending_.on) std::erase(Pending(), this);
    pending_.on = false;
    onDisk_.reset();
    DataPersistent::SweepTemporaryFiles(UserDataPath, kPersistentFolder);
    DataReadResult read = DataPersistent::ReadDataExist(UserDataPath, kPersistentFolder);
    if (read.data) {
        userData = std::move(*read.data);
        onDisk_ = std::move(read.bytes);
    } else {
        if (read.failure == DataReadFailure::Damaged) {
            // A file that does not decode is kept aside before the fresh profile is written
            // over its name.
            if (auto aside = DataPersistent::MoveAside(UserDataPath, kPersistentFolder)) {
                engine::Log::Warning("Profile " + read.fullPath +
                                     " could not be read; moved it to " + *aside +
                                     " and started a new profile");
            } else {
                // Set before the Save() below, so that Write() refuses and the old file is kept.
                saveBlocked_ = true;
                saveProblem_ = "the damaged profile " + read.fullPath + " could not be moved aside";
                engine::Log::Error("Profile " + read.fullPath +
                                   " could not be read nor moved aside; playing on a new profile "
                                   "that is not saved, so the old file stays as it is");
            }
        } else if (read.failure == DataReadFailure::Unreadable) {
            // Not damage: the content is unknown and may be the player's progress (a file
            // of another user, a permission that a restore got wrong). Leave it alone.
            saveBlocked_ = true;
            saveProblem_ = "the profile cannot be read: " + read.error;
            engine::Log::Error("The profile cannot be read (" + read.error +
                               "); playing on a new profile that is not saved, and the file is "
                               "left as it is");
        }
        userData = UserData{};
        // Runs after every failed read; when saving is blocked, Write() only marks the profile as
        // unsaved.
        Save();
    }
    // Insert() adds missing keys only, so a stored value wins over its default; the additions
    // reach the file with the next write.
    for (const ItemValue& d : defaultItems) userData.items.Insert(d.item, d.value);
    KeepSelectionInCatalogue();
}

// Assigns the fields directly, without an event or a save, so a fallback is stored by the next
// write.
void User::KeepSelectionInCatalogue() {
    // An empty catalogue is broken content, not a wrong profile: the selection stays.
    const FrogDataManager& frogs = FrogDataManager::Instance();
    if (!frogs.frogDatas.empty() && frogs.Get(userData.usingFrog) == nullptr) {
        engine::Log::Warning("Profile: the selected frog " +
                             std::to_string(static_cast<int>(userData.usingFrog)) +
                             " is in no catalogue; using the default frog");
        userData.usingFrog = ItemType::defaultFrog;
    }
    const WeaponDataManager& weapons = WeaponDataManager::Instance();
    if (!weapons.UnlockEntries().empty() && weapons.Get(userData.usingWeapon) == nullptr) {
        engine::Log::Warning("Profile: the selected weapon " +
                             std::to_string(static_cast<int>(userData.usingWeapon)) +
                             " is in no catalogue; using the default weapon");
        userData.usingWeapon = ItemType::defaultWeapon;
    }
}

void User::Save() {
    if (InFrame() || BatchDepth() > 0) {
        // The flag keeps the object on the list once, however many changes follow.
        if (!pending_.on) Pending().push_back(this);
        pending_.on = true;
        return;
    }
    Write();
}

void User::Flush() {
    if (!pending_.on) return;
    std::erase(Pending(), this);
    Write();
}

void User::Write() {
    pending_.on = false;
    if (saveBlocked_) {
        unsaved_ = true;
        return;
    }
    std::vector<std::uint8_t> bytes = nrbf::UserDataWriter::Write(userData);
    // Comparing the whole serialised profile is what detects an unchanged save; after a failure
    // the file is written regardless.
    if (onDisk_ && *onDisk_ == bytes && !unsaved_) return;
    std::string error;
    unsaved_ = !DataPersistent::SaveBytes(UserDataPath, bytes, kPersistentFolder, &error);
    if (unsaved_) {
        saveProblem_ = error;
        // A failed write leaves the file's content uncertain, so nothing is compared against until
        // a write succeeds.
        onDisk_.reset();
        engine::Log::Warning(
            "The profile stays in memory and is written again with the next change");
    } else {
        saveProblem_.clear();
        onDisk_ = std::move(bytes);
    }
}

bool User::Clear(std::string* error) {
    // Changes waiting for the frame's end were, as far as the file goes, made before it.
    if (pending_.on) std::erase(Pending(), this);
    pending_.on = false;
    // With the old bytes forgotten, the next save recreates the file even if the profile has not
    // changed; userData itself is not cleared.
    onDisk_.reset();
    return DataPersistent::ClearData(UserDataPath, kPersistentFolder, error);
}

// ---------------------------------------------------------------- counters

int User::Item(ItemID id) const {
    const std::int32_t* v = userData.items.Find(id);
    return v ? *v : 0;
}

// Raising FrogMedal from 10 to 15 with TotalMedal at 40 first sets TotalMedal to 45, which may
// change the rank, and then stores 15. Lowering it to 4 leaves the total alone. A new FrogMedal
// key counts its whole value as earned. An equal value on an existing key ends without save or
// event; otherwise the value is stored before its listeners run, so they read the new one.
void User::SetItem(ItemID id, int value) {
    if (const std::int32_t* old = userData.items.Find(id)) {
        // Lifetime medals grow with every increase of the medals in hand; spending leaves them.
        if (id == ItemID::FrogMedal && value > *old)
            SetItem(ItemID::TotalMedal, Item(ItemID::TotalMedal) + (value - *old));
        // A key added by that call can make the map's vector reallocate, which would leave `old`
        // dangling.
        std::int32_t* stored = userData.items.Find(id);  // the call above may have added a key
        if (*stored == value) return;
        *stored = value;
        if (id == ItemID::TotalMedal) UpdateRank(value);
    } else {
        userData.items.Set(id, value);
        if (id == ItemID::TotalMedal)
            UpdateRank(value);
        else if (id == ItemID::FrogMedal && value > 0)
            SetItem(ItemID::TotalMedal, Item(ItemID::TotalMedal) + value);
    }
    Save();
    GameEvent::OnItemChanged.Invoke(id, value);
}

// ---------------------------------------------------------------- selection

void User::SetUsingFrog(ItemID frog) {
    if (frog == userData.usingFrog) return;
    userData.usingFrog = frog;
    // The UI selection follows first, so a ChangeUsingFrog listener finds it already updated; the
    // save comes last and takes in what listeners changed.
    SetUiFrog(frog);
    GameEvent::ChangeUsingFrog.Invoke(frog);
    Save();
}

// Follows the same steps as SetUsingFrog().
void User::SetUsingWeapon(ItemID weapon) {
    if (weapon == userData.usingWeapon) return;
    userData.usingWeapon = weapon;
    SetUiWeapon(weapon);
    GameEvent::ChangeUsingWeapon.Invoke(weapon);
    Save();
}

// Display state only: it is announced but not saved, and it starts as None.
void User::SetUiFrog(ItemID frog) {
    if (frog == uiFrog_) return;
    uiFrog_ = frog;
    GameEvent::ChangeUiFrog.Invoke(frog);
}

void User::SetUiWeapon(ItemID weapon) {
    if (weapon == uiWeapon_) return;
    uiWeapon_ = weapon;
    GameEvent::ChangeUiWeapon.Invoke(weapon);
}

// ---------------------------------------------------------------- settings

void User::SetEnableMusic(bool on) {
    // The counter keeps the setting even when no hook is set; the hook runs even when the setting
    // did not change.
    SetItem(ItemID::Music, on ? 1 : 0);
    if (Services().setMusicVolume) Services().setMusicVolume(on ? 1.0f : 0.0f);
}

void User::SetEnableSound(bool on) {
    SetItem(ItemID::Sound, on ? 1 : 0);
    if (Services().setSoundVolume) Services().setSoundVolume(on ? 1.0f : 0.0f);
}

void User::SetEnableVibrate(bool on) {
    SetItem(ItemID::Vibrate, on ? 1 : 0);
    if (Services().reinitHaptics) Services().reinitHaptics();
}

void User::SetJoystickPos(bool controlOne) {
    userData.joystickPos = controlOne;
    // Saved like every other setting, so the layout survives quitting right after.
    Save();
    GameEvent::OnJoystickPosChanged.Invoke(controlOne);
}

void User::SetUserName(std::string name) {
    // Texts go into the file and into JSON; both need valid UTF-8.
    userData.userName = nrbf::SanitizeUtf8(name);
    Save();
}

void User::SetCountryCode(std::string code) {
    userData.countryCode = nrbf::SanitizeUtf8(code);
    Save();
}

void User::SetTutCompleted(bool done) {
    userData.tutCompleted = done;
    Save();
}

void User::SetTheme(game::Theme theme) {
    userData.theme = theme;
    Save();
}

void User::SetMap(int map) {
    userData.map = map;
    Save();
}

// ---------------------------------------------------------------- rank

void User::SetRank(int rank) {
    // An equal rank stops here, so medals that do not reach a new rank report nothing and keep the
    // global rank.
    if (rank == userData.rank) return;
    userData.rank = rank;
    Save();
    if (Services().reportLevelUp) Services().reportLevelUp(rank);
    UpdateGlobalRank();
}

void User::UpdateRank(int medalTotal) {
    if (Services().rankForMedalTotal) SetRank(Services().rankForMedalTotal(medalTotal));
}

// Draws a placing from a band that falls by 500 for each rank: rank 3 gives 9000 to 9500. The
// lower bound ends at 1 and the upper at 1000, so rank 21 gives 1 to 1000 and the bounds stay in
// order.
void User::UpdateGlobalRank() {
    const int r = userData.rank;
    int low = 10500 - 500 * r;
    if (low <= 0) low = 1;
    int high = 11000 - 500 * r;
    if (high <= 1000) high = 1000;
    userData.globalRank = engine::Random::Range(low, high);
    Save();
}

// ---------------------------------------------------------------- matches

void User::WinRate(bool iswin) {
    // Without the batch, a win outside a frame would request four separate writes; events still go
    // out one by one.
    const SaveBatch oneWrite;
    if (iswin) {
        SetItem(ItemID::Win, Item(ItemID::Win) + 1);
        SetItem(ItemID::WinStreak, Item(ItemID::WinStreak) + 1);
        SetWinMap(userData.map, GetWinMap(userData.map) + 1);
    } else {
        SetItem(ItemID::Lose, Item(ItemID::Lose) + 1);
        SetItem(ItemID::WinStreak, 0);
    }
    SetItem(ItemID::PlayCount, Item(ItemID::PlayCount) + 1);
}

int User::GetWinMap(int map) const {
    const std::int32_t* v = userData.winCountMap.Find(map);
    return v ? *v : 0;
}

void User::SetWinMap(int map, int winCount) {
    userData.winCountMap.Set(map, winCount);
    Save();
}

// ---------------------------------------------------------------- catalogues and unlocking

const std::vector<std::pair<ItemID, int>>& User::ProgressItemDic() {
    // Built once per profile object, since it depends on the catalogues alone and not on what the
    // player owns; resetting a catalogue later does not rebuild it.
    if (!progressItemDic_)
        progressItemDic_ =
            UnlockRules::BuildMedalPath(FrogDataManager::Instance().UnlockEntries(),
                                        WeaponDataManager::Instance().UnlockEntries());
    return *progressItemDic_;
}

void User::SetProgressItem(ItemID item) {
    if (item == userData.progressItem) return;
    userData.progressItem = item;
    Save();
}

// With 50 medals and unowned items at 20 and 40, the answer is the second with 30 of 40. That item
// is also stored, so this query can save the profile. An empty answer means nothing is left to
// save for, and the stored item stays.
ProgressInfo User::ProgressItem() {
    const MedalWalk walk = UnlockRules::WalkMedalPath(ProgressItemDic(), Item(ItemID::FrogMedal),
                                                      [this](ItemID id) { return Item(id); });
    if (walk.progressItem == ItemID::None) return {};
    SetProgressItem(walk.progressItem);
    return {userData.progressItem, walk.medalsTowards, walk.required};
}

std::vector<ItemID> User::CanUnlockItem() {
    const auto valueOf = [this](ItemID id) { return Item(id); };
    const MedalWalk walk =
        UnlockRules::WalkMedalPath(ProgressItemDic(), Item(ItemID::FrogMedal), valueOf);
    if (walk.progressItem != ItemID::None) SetProgressItem(walk.progressItem);
    return UnlockRules::CanUnlockItem(walk, FrogDataManager::Instance().UnlockEntries(),
                                      WeaponDataManager::Instance().UnlockEntries(), valueOf);
}

std::vector<ItemID> User::CanUnlockByRank() const {
    return UnlockRules::CanUnlockByRank(FrogDataManager::Instance().UnlockEntries(),
                                        WeaponDataManager::Instance().UnlockEntries(),
                                        userData.rank, [this](ItemID id) { return Item(id); });
}

// The order is that of ItemType::frogs(), not the catalogue's; a frog lent through tryingFrog is
// not counted, as ownership is the item's counter.
std::vector<ItemID> User::GetOwnedFrogs() const {
    std::vector<ItemID> owned;
    for (ItemID id : ItemType::frogs())
        if (IsOwned(id)) owned.push_back(id);
    return owned;
}

std::vector<ItemID> User::GetOwnedWeapons() const {
    std::vector<ItemID> owned;
    for (ItemID id : ItemType::weapons())
        if (IsOwned(id)) owned.push_back(id);
    return owned;
}

// Since the catalogue is sorted by star, no frog returned has more stars than the given one,
// provided that one is listed.
std::vector<ItemID> User::GetPrevLockFrog(ItemID checkFrog) const {
    return UnlockRules::PrevLocked(FrogDataManager::Instance().UnlockEntries(), checkFrog,
                                   [this](ItemID id) { return Item(id); });
}

std::vector<ItemID> User::GetPrevLockWeapon(ItemID checkWeapon) const {
    return UnlockRules::PrevLocked(WeaponDataManager::Instance().UnlockEntries(), checkWeapon,
                                   [this](ItemID id) { return Item(id); });
}

bool User::IsMapCompleted(int map, const std::vector<int>& completeWinCounts) const {
    return UnlockRules::IsMapCompleted(map, GetWinMap(map), completeWinCounts);
}

// The first callback holds completeWinCounts by reference, which works because UnlockRules calls
// it only before returning.
std::vector<ItemID> User::CanUnlockByCompleteMap(const std::vector<int>& completeWinCounts) const {
    return UnlockRules::CanUnlockByCompleteMap(
        FrogDataManager::Instance().UnlockEntries(), WeaponDataManager::Instance().UnlockEntries(),
        [&](int map) { return IsMapCompleted(map, completeWinCounts); },
        [this](ItemID id) { return Item(id); });
}

}  // namespace game
