/*
 * Wires analytics, advertising, remote settings and haptics into the game through static hooks.
 * Start installs the clock and the ad service, runs Configure if it has not run since the last
 * ResetRun, sets the level-up and splash hooks, and then builds the managers on one persistent
 * object when AdsManager is absent. From then on scene loads and popup openings flow through
 * OnSceneLoaded and OnPopupShown into analytics calls, which take rank and play count from the
 * profile. NextPromotion is handed to the ad service as its source of house promotions.
 */
#include "game/services/Services.h"

#include <cctype>
#include <cstdlib>
#include <random>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AdService.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/ServiceClock.h"
#include "engine/platform/Storage.h"
#include "game/characters/CharactorData_SO.h"
#include "game/match/GameManager.h"
#include "game/match/ItemID.h"
#include "game/match/ItemType.h"
#include "game/profile/FrogDataManager.h"
#include "game/profile/User.h"
#include "game/profile/WeaponData.h"
#include "game/profile/WeaponDataManager.h"
#include "game/services/AdCardView.h"
#include "game/services/AdsManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/VibrateManager.h"
#include "game/ui/GameScene.h"
#include "game/ui/PopupEndGame.h"
#include "game/ui/PopupManager.h"
#include "game/ui/SplashScene.h"

namespace game {
namespace {

constexpr const char* kRemoteFile = "remote_settings.json";

std::string Upper(std::string_view name) {
    std::string out;
    // The cast matters for bytes above 127: where char is signed they are negative, and toupper is
    // undefined for such values.
    for (char c : name) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// A house promotion: another frog or weapon of the catalogue, one the player has not
// unlocked yet when there is one, drawn from a generator of its own so advertisements
// never change what a seeded match plays.
engine::AdPromotion NextPromotion() {
    // The fixed seed gives each process the same sequence of draws; being static, the generator
    // carries on from call to call, even past ResetRun.
    static std::mt19937 pick(7);
    const bool frog = pick() % 2 == 0;
    const auto& items = frog ? ItemType::frogs() : ItemType::weapons();
    engine::AdPromotion p;
    p.isFrog = frog;
    // An empty catalogue leaves here with only isFrog set, which also keeps the modulo below from
    // dividing by zero.
    if (items.empty()) return p;
    std::vector<ItemID> locked;
    for (ItemID id : items)
        if (User::Instance().Item(id) == 0) locked.push_back(id);
    // A profile count of 0 marks an item as locked. With five weapons of which two count 0, the
    // draw is between those two; once none is locked, it is among all five.
    const std::vector<ItemID>& from = locked.empty() ? items : locked;
    const ItemID id = from[pick() % from.size()];
    p.itemName = std::string(ItemIDName(id).value_or(""));
    // The catalogue's own name for it; its id when the catalogue has none.
    std::string name = p.itemName;
    if (frog) {
        if (const CharactorData_SO* data = FrogDataManager::Instance().Get(id))
            if (!data->frogName.empty()) name = data->frogName;
    } else if (const WeaponData* data = WeaponDataManager::Instance().Get(id)) {
        if (!data->weaponName.empty()) name = data->weaponName;
    }
    p.title = std::string(frog ? "MEET " : "WIELD THE ") + Upper(name);
    p.subtitle = frog ? "A new frog waits in the pond.\nWin medals to unlock it!"
                      : "Swing it in your next match.\nWin medals to unlock it!";
    return p;
}

// The match events: a game scene starts, an end-of-match popup opens.
void OnSceneLoaded(const std::string& name) {
    if (name != GameScene::kName) return;
    const User& user = User::Instance();
    FirebaseManager::Play_Count(user.Rank());
    FirebaseManager::Play_Match(user.Item(ItemID::PlayCount));
}

void OnPopupShown(PopupID id, Popup* popup) {
    // The id and the cast must both match, because isWin is read through the cast pointer.
    auto* end = dynamic_cast<PopupEndGame*>(popup);
    if (id != PopupID::PopupEndGame || end == nullptr) return;
    const User& user = User::Instance();
    const GameManager* match = GameManager::Instance();
    // Without a GameManager the result is still reported, with a match time of 0.
    const float time = match ? match->matchTime : 0.0f;
    if (end->isWin) {
        FirebaseManager::Win_Count(user.Rank(), time);
        FirebaseManager::Win_Match(user.Item(ItemID::PlayCount), time);
    } else {
        FirebaseManager::Lose_Count(user.Rank(), time);
        FirebaseManager::Lose_Match(user.Item(ItemID::PlayCount), time);
    }
}

// Only its address is used, as the owner key by which Remove finds what Add registered.
const int kHookOwner = 0;

}  // namespace

// Ad settings build up in layers on one object: defaults, then ads.json, then the options' spec.
// The service receives them once all layers are in.
void Services::Configure() {
    configured_ = true;
    engine::AdServiceSettings ads;
    const std::string adsPath =
        engine::Storage::PathInDataDir(engine::AdServiceSettings::kFileName);
    if (engine::Storage::Exists(adsPath)) {
        const auto read = engine::Storage::ReadFile(adsPath, 64 * 1024);
        std::string error;
        const nlohmann::json json =
            read.bytes
                ? nlohmann::json::parse(read.bytes->begin(), read.bytes->end(), nullptr, false)
                : nlohmann::json();
        // Missing bytes short-circuit before Apply. The warning then carries the read error;
        // otherwise it carries Apply's own text, or "not JSON" when Apply gave none, since the
        // parser was told not to throw.
        if (!read.bytes || !ads.Apply(json, &error))
            engine::Log::Warning("Ads: " + adsPath + " is not used: " +
                                 (read.bytes ? (error.empty() ? "not JSON" : error) : read.error));
    }
    std::string error;
    if (!options_.ads.empty() && !ads.ApplySpec(options_.ads, &error))
        engine::Log::Warning("Ads: --ads is not used: " + error);
    engine::AdService::Instance().Configure(ads);
    engine::AdService::Instance().SetPromotionSource(NextPromotion);

    // The first non-empty source wins: option, environment variable, local file. A variable that
    // is set but empty leaves the address empty, so the file still gets its turn.
    std::string address = options_.remoteSettings;
    if (address.empty())
        if (const char* env = std::getenv("PONDBRAWL_REMOTE_SETTINGS")) address = env;
    if (address.empty() && engine::Storage::Exists(engine::Storage::PathInDataDir(kRemoteFile)))
        address = engine::Storage::PathInDataDir(kRemoteFile);
    FirebaseManager::remote().Service().SetAddress(address);
}

void Services::Start() {
    engine::ServiceClock::Install();
    engine::AdService::Install();
    // The flag outlives an engine reset, so managers made again in the same run keep the settings
    // already in place.
    if (!configured_) Configure();
    User::Services().reportLevelUp = [](int rank) { FirebaseManager::Level_Up(rank); };
    // The splash waits up to its limit for the app-open advertisement, then asks for it.
    SplashScene::isAppOpenAdAvailable = [] {
        const AppOpenAdManager* aoa = AppOpenAdManager::Instance();
        return aoa != nullptr && aoa->IsAdAvailable();
    };
    SplashScene::showAppOpenAd = [] { ShowAppOpen(); };
    // AdsManager stands for the whole kept object. Each pass below wraps the previous scene hook,
    // so without this return a second Start would report every game scene twice.
    if (AdsManager::Instance() != nullptr) return;
    // Hooks of this engine life: a reset drops the scene hook along with the objects.
    auto previous = engine::SceneManager::sceneLoaded;
    engine::SceneManager::sceneLoaded = [previous](const std::string& name) {
        if (previous) previous(name);
        OnSceneLoaded(name);
    };
    // Removing first keeps a registration left from an earlier engine life from being doubled.
    PopupManager::OnShowDone.Remove(&kHookOwner);
    PopupManager::OnShowDone.Add(&kHookOwner, OnPopupShown);
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    object->DontDestroyOnLoad();
    // Analytics first: the store is open before the advertisements start loading.
    object->AddComponent<FirebaseManager>();
    object->AddComponent<AdsManager>();
    object->AddComponent<AppOpenAdManager>();
    object->AddComponent<VibrateManager>();
    // Awake only installs the hooks; this call applies the profile's vibration switch.
    VibrateManager::Init();
    AdCardView::Ensure();
}

void Services::ShowAppOpen() {
    if (AppOpenAdManager* aoa = AppOpenAdManager::Instance()) aoa->Show();
}

// Clearing configured_ makes the next Start run Configure again. options_ is not touched, so the
// same options apply then unless SetOptions changes them.
void Services::ResetRun() {
    PopupManager::OnShowDone.Remove(&kHookOwner);
    FirebaseManager::ResetRun();
    AdsManager::ResetRun();
    engine::AdService::Instance().Reset();
    engine::AdService::Instance().Configure(engine::AdServiceSettings{});
    engine::ServiceClock::Reset();
    engine::AppLifecycle::Reset();
    configured_ = false;
}

}  // namespace game
