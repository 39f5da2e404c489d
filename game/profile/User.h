#pragma once
// The player's profile for the whole run: the only way the game reads or changes it.
// Every change is written to the profile file, and the important ones are announced on
// GameEvent, so open screens refresh themselves. Listeners run synchronously inside the
// setter; a listener that changes the profile re-enters it.
//
// Writes are coalesced: outside a frame a change is written at once; inside a frame (or a
// SaveBatch) the changes are written together once, when the frame ends, so a change is on
// disk by the end of the frame it happened in. A write whose bytes equal those last read
// or written is skipped.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/match/ItemID.h"
#include "game/profile/ItemValue.h"
#include "game/profile/ProfileServices.h"
#include "game/profile/UserData.h"

namespace game {

class FrogDataManager;
class WeaponDataManager;

// The medal item the player is saving for: how many medals are set towards it of how many.
struct ProgressInfo {
    ItemID item = ItemID::None;
    int medals = 0;
    int required = 0;
    bool operator==(const ProgressInfo&) const = default;
};

class User {
  public:
    static constexpr std::string_view UserDataPath = "UserDataPath";

    // Loaded on first use from the content "UserData/User" (its defaultItems). The profile
    // file itself is read by Load(), which the splash scene calls before anything reads it.
    static User& Instance();
    // Forgets the cached instance; the next Instance() reads the asset again.
    static void ResetInstance();
    static ProfileServices& Services();

    explicit User(std::vector<ItemValue> defaultItems = {});
    // Writes what is still pending.
    ~User();
    User(const User&) = default;
    User& operator=(const User&) = default;

    // Changes made while one lives are written together when the last one ends (or, inside
    // a frame, when the frame ends).
    class SaveBatch {
      public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;
    };

    std::vector<ItemValue> defaultItems;
    UserData userData;
    // Lent for the next match by a try-now offer; not persisted.
    ItemID tryingFrog = ItemID::None;
    ItemID tryingWeapon = ItemID::None;

    // --- file ---
    void Load();
    // Writes userData now, or at the end of the frame or batch it is called in.
    void Save();
    // Writes a pending save now.
    void Flush();
    // Deletes the file; false (logged, reason in `error`) when it exists and stays.
    bool Clear(std::string* error = nullptr);
    // A save failed (or was refused) and nothing has been written since; the next change
    // writes again. SaveProblem() says why.
    bool HasUnsavedChanges() const { return unsaved_; }
    const std::string& SaveProblem() const { return saveProblem_; }

    // --- counters (absent reads 0) ---
    int Item(ItemID id) const;
    void SetItem(ItemID id, int value);

    // --- selection ---
    ItemID usingFrog() const { return userData.usingFrog; }
    void SetUsingFrog(ItemID frog);
    ItemID usingWeapon() const { return userData.usingWeapon; }
    void SetUsingWeapon(ItemID weapon);
    ItemID uiFrog() const { return uiFrog_; }
    void SetUiFrog(ItemID frog);
    ItemID uiWeapon() const { return uiWeapon_; }
    void SetUiWeapon(ItemID weapon);

    // --- settings ---
    bool EnableMusic() const { return Item(ItemID::Music) == 1; }
    void SetEnableMusic(bool on);
    bool EnableSound() const { return Item(ItemID::Sound) == 1; }
    void SetEnableSound(bool on);
    bool EnableVibrate() const { return Item(ItemID::Vibrate) == 1; }
    void SetEnableVibrate(bool on);
    bool JoystickPos() const { return userData.joystickPos; }
    void SetJoystickPos(bool controlOne);

    // --- plain fields, each set saves ---
    const std::string& UserName() const { return userData.userName; }
    void SetUserName(std::string name);
    const std::string& CountryCode() const { return userData.countryCode; }
    void SetCountryCode(std::string code);
    bool TutCompleted() const { return userData.tutCompleted; }
    void SetTutCompleted(bool done);
    game::Theme Theme() const { return userData.theme; }
    void SetTheme(game::Theme theme);
    int Map() const { return userData.map; }
    void SetMap(int map);

    // --- rank ---
    int Rank() const { return userData.rank; }
    void SetRank(int rank);
    int GlobalRank() const { return userData.globalRank; }
    void UpdateGlobalRank();

    // --- matches ---
    void WinRate(bool iswin);
    int GetWinMap(int map) const;
    void SetWinMap(int map, int winCount);

    // --- catalogues and unlocking ---
    const std::vector<std::pair<ItemID, int>>& ProgressItemDic();
    ProgressInfo ProgressItem();
    std::vector<ItemID> CanUnlockItem();
    std::vector<ItemID> CanUnlockByRank() const;
    std::vector<ItemID> GetOwnedFrogs() const;
    std::vector<ItemID> GetOwnedWeapons() const;
    std::vector<ItemID> GetPrevLockFrog(ItemID checkFrog) const;
    std::vector<ItemID> GetPrevLockWeapon(ItemID checkWeapon) const;
    // A map counts as completed once its wins reach its required count; a map beyond the
    // list uses the last map's count. `completeWinCounts` is indexed by map.
    bool IsMapCompleted(int map, const std::vector<int>& completeWinCounts) const;
    // Locked CompleteMap frogs, then weapons, whose map is completed.
    std::vector<ItemID> CanUnlockByCompleteMap(const std::vector<int>& completeWinCounts) const;
    bool IsOwned(ItemID id) const { return Item(id) > 0; }

  private:
    // A selected frog or weapon that no catalogue knows falls back to the default.
    void KeepSelectionInCatalogue();
    void UpdateRank(int medalTotal);
    void SetProgressItem(ItemID item);
    void Write();

    ItemID uiFrog_ = ItemID::None;
    ItemID uiWeapon_ = ItemID::None;
    bool unsaved_ = false;
    // Changed since the last write, waiting for the frame's end. The wait belongs to the
    // object that registered it, so a copy does not take it over.
    struct PendingFlag {
        bool on = false;
        PendingFlag() = default;
        PendingFlag(const PendingFlag&) {}
        PendingFlag& operator=(const PendingFlag&) { return *this; }
    };
    PendingFlag pending_;
    // The file cannot be read (or, damaged, could not be moved aside): never write over it.
    bool saveBlocked_ = false;
    std::string saveProblem_;
    std::optional<std::vector<std::uint8_t>> onDisk_;  // what the file holds, when known
    std::optional<std::vector<std::pair<ItemID, int>>> progressItemDic_;
};

}  // namespace game
