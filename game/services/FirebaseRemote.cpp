/*
 * Fetches the remote settings and answers typed lookups from them. FetchDataAsync hands the
 * defaults to the service and starts the fetch; OnFetched activates the values on success and
 * publishes the outcome through two flags. The getters test IsInit before touching the service and
 * turn a standard exception from a lookup into the caller's fallback.
 */
#include "game/services/FirebaseRemote.h"

#include <cstdio>
#include <exception>

#include "engine/core/Log.h"

namespace game {

// These values go to the service, while the getters in the header carry their own fallbacks for
// the time before a fetch succeeds. Where a key has both, they agree, for example 30 for
// time_show_inter, and should be changed together.
FirebaseRemote::FirebaseRemote() {
    defaults[KeyRemote::level_show_inter] = 0;
    defaults[KeyRemote::show_inter] = 1;
    defaults[KeyRemote::show_video] = 1;
    defaults[KeyRemote::android_version] = 0;
    defaults[KeyRemote::time_show_inter] = 30;
    defaults[KeyRemote::appid_android] = kAppId;
    defaults[KeyRemote::appid_ios] = "";
    defaults[KeyRemote::drag_drop_tower] = 0;
    defaults[KeyRemote::btn_speed_enable] = 0;
    defaults[KeyRemote::require_card_level5] = 0;
    defaults[KeyRemote::skip_tutorial_enable] = 1;
    defaults[KeyRemote::isShowAOA] = 1;
}

void FirebaseRemote::FetchDataAsync() {
    service_.SetDefaults(defaults);
    // The callback captures a plain this, so the object must outlive the fetch.
    service_.Fetch([this](bool ok) { OnFetched(ok); });
}

// The argument only chooses the first log line; the branch below follows the status in the
// service's info.
void FirebaseRemote::OnFetched(bool ok) {
    engine::Log::Info(ok ? "Fetch completed successfully!" : "Fetch encountered an error.");
    try {
        const engine::RemoteFetchInfo& info = service_.Info();
        switch (info.status) {
            case engine::RemoteFetchStatus::Success: {
                // Activation comes before IsInit, because that flag lets the getters through to
                // the service.
                service_.Activate();
                IsInit = true;
                char line[128];
                std::snprintf(line, sizeof line,
                              "Remote data loaded and ready (last fetch time %.3f).",
                              info.fetchTime);
                engine::Log::Info(line);
                engine::Log::Info("==== Remote settings ready ====");
                break;
            }
            case engine::RemoteFetchStatus::Failure:
                if (info.reason == engine::RemoteFailureReason::Throttled) {
                    char line[96];
                    std::snprintf(line, sizeof line, "Fetch throttled until %.3f",
                                  info.throttledUntil);
                    engine::Log::Info(line);
                } else {
                    engine::Log::Info("Fetch failed for unknown reason");
                    if (!info.error.empty()) engine::Log::Info("Remote settings: " + info.error);
                }
                break;
            // Pending, like a failure, leaves IsInit false but still reaches FetchDone, so whoever
            // waits for that flag goes on with the fallbacks.
            case engine::RemoteFetchStatus::Pending:
                engine::Log::Info("Latest Fetch call still pending.");
                break;
        }
    } catch (const std::exception&) {
        return;  // FetchDone stays unset, as when the service itself throws
    }
    // Set last, so a thread that sees it true also sees the final IsInit.
    FetchDone = true;
}

float FirebaseRemote::GetFloatValue(const std::string& key, float fallback) const {
    if (!IsInit) return fallback;
    try {
        return static_cast<float>(service_.GetDouble(key));
    } catch (const std::exception&) {
        return fallback;
    }
}

int FirebaseRemote::GetIntValue(const std::string& key, int fallback) const {
    if (!IsInit) return fallback;
    try {
        const long long v = service_.GetLong(key);
        // A value outside the int range, such as 3000000000, gives the fallback and not a wrapped
        // number.
        if (v < INT32_MIN || v > INT32_MAX) return fallback;
        return static_cast<int>(v);
    } catch (const std::exception&) {
        return fallback;
    }
}

std::string FirebaseRemote::GetStringValue(const std::string& key,
                                           const std::string& fallback) const {
    if (!IsInit) return fallback;
    try {
        return service_.GetString(key);
    } catch (const std::exception&) {
        return fallback;
    }
}

bool FirebaseRemote::GetBooleanValue(const std::string& key, bool fallback) const {
    if (!IsInit) return fallback;
    try {
        return service_.GetBool(key);
    } catch (const std::exception&) {
        return fallback;
    }
}

}  // namespace game
