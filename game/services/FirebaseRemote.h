/*
 * Gives the game named settings with fixed fallbacks on top of the engine's remote-settings
 * service. Each named getter passes its key and fallback to one of the typed getters, and the
 * yes/no settings are read as integers through YesNo. FirebaseManager owns the instance, starts
 * its fetch and hands it out through remote(). The two flags are atomic so that the completion may
 * run on another thread than the readers.
 */
#pragma once
// The game's reader of the remote-settings service: registered defaults, one fetch per
// run, typed getters that answer their fallback until a fetch succeeded. The fetch's
// completion only sets IsInit and then FetchDone, each once from false to true; the
// main thread polls them.
#include <atomic>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/RemoteSettingsService.h"

namespace game {

// The atomic members make it non-copyable, which suits a pending fetch that holds its address.
class FirebaseRemote {
  public:
    // The strings are the lookup keys themselves, so changing one makes its getter ask for a
    // different setting.
    struct KeyRemote {
        static constexpr const char* level_show_inter = "level_show_inter";
        static constexpr const char* show_inter = "show_inter";
        static constexpr const char* show_video = "show_video";
        static constexpr const char* android_version = "android_version";
        static constexpr const char* time_first_inter = "time_first_inter";
        static constexpr const char* time_show_inter = "time_show_inter";
        static constexpr const char* appid_android = "appid_android";
        static constexpr const char* appid_ios = "appid_ios";
        static constexpr const char* drag_drop_tower = "drag_drop_tower";
        static constexpr const char* btn_speed_enable = "btn_speed_enable";
        static constexpr const char* require_card_level5 = "require_card_level5";
        static constexpr const char* skip_tutorial_enable = "skip_tutorial_enable";
        static constexpr const char* is_show_banner = "is_show_banner";
        static constexpr const char* ad_banner_height = "ad_banner_height";
        static constexpr const char* isShowAOA = "isShowAOA";
    };
    // The application's package identifier, the default of "appid_android".
    static constexpr const char* kAppId = "games.pondbrawl.app";

    FirebaseRemote();

    std::atomic<bool> IsInit{false};
    // True together with a false IsInit means the fetch ended without usable values.
    std::atomic<bool> FetchDone{false};
    // Handed to the service when the fetch starts; an entry changed later does not take part in
    // that fetch.
    std::map<std::string, nlohmann::json> defaults;

    // Reads made directly on the service bypass the IsInit test and the fallbacks.
    engine::RemoteSettingsService& Service() { return service_; }

    // Registers the defaults, fetches and activates on success.
    void FetchDataAsync();

    // Before a successful fetch the answer is the fallback argument, not the entry in defaults.
    float GetFloatValue(const std::string& key, float fallback) const;
    int GetIntValue(const std::string& key, int fallback) const;
    std::string GetStringValue(const std::string& key, const std::string& fallback) const;
    bool GetBooleanValue(const std::string& key, bool fallback) const;

    int GetInterFromLevel() const { return GetIntValue(KeyRemote::level_show_inter, 0); }
    // A remote 1 turns interstitials on, 0 or 2 turns them off, and a value that cannot be read as
    // an int falls back to 1, which is on.
    bool isShowInterAds() const { return YesNo(KeyRemote::show_inter, 1); }
    bool isShowVideoAds() const { return YesNo(KeyRemote::show_video, 1); }
    int GetVersion() const { return GetIntValue(KeyRemote::android_version, 0); }
    // The constructor registers no default for this key, nor for is_show_banner and
    // ad_banner_height, so the fallback given here is the only one this class supplies.
    float GetTimeFirstInter() const { return GetFloatValue(KeyRemote::time_first_inter, 0.0f); }
    int GetTimeShowInter() const { return GetIntValue(KeyRemote::time_show_inter, 30); }
    std::string GetAppID() const { return GetStringValue(KeyRemote::appid_android, kAppId); }
    bool isDragDropTower() const { return YesNo(KeyRemote::drag_drop_tower, 0); }
    bool isBtnSpeed_Enable() const { return YesNo(KeyRemote::btn_speed_enable, 0); }
    bool isRequireCardLv5() const { return YesNo(KeyRemote::require_card_level5, 0); }
    bool isSkipTutorialEnable() const { return YesNo(KeyRemote::skip_tutorial_enable, 1); }
    bool isShowBanner() const { return YesNo(KeyRemote::is_show_banner, 1); }
    float GetBannerHeight() const { return GetFloatValue(KeyRemote::ad_banner_height, 140.0f); }
    bool isShowAOA() const { return YesNo(KeyRemote::isShowAOA, 1); }

  private:
    // Yes only for exactly 1.
    bool YesNo(const char* key, int fallback) const { return GetIntValue(key, fallback) == 1; }
    void OnFetched(bool ok);

    // Declared last and therefore destroyed first, while the flags that OnFetched writes still
    // exist.
    engine::RemoteSettingsService service_;
};

}  // namespace game
