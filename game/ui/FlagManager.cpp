/*
 * Loads the country and fake-user tables and finds the player's own flag. Init fills both caches
 * through ReadArray. GetMyCountryFlag starts a coroutine that asks the geolocation service if the
 * profile has no country, stores a valid code there, and passes the matching flag path to the
 * callback.
 */
#include "game/ui/FlagManager.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Http.h"
#include "game/foundation/CollectionUtil.h"
#include "game/profile/User.h"
#include "game/ui/CodeInfo.h"
#include "game/ui/CountryInfo.h"
#include "game/ui/PlayerData.h"

namespace game {

PB_COMPONENT(FlagManager);

namespace {

// Every failure is logged and yields an empty list, so Init carries on with an empty table.
template <class R>
std::vector<R> ReadArray(const char* resource) {
    std::vector<R> out;
    std::optional<nlohmann::json> j = engine::Resources::LoadJson(resource);
    if (!j) {
        engine::Log::Error(std::string("FlagManager: cannot read ") + resource);
        return out;
    }
    try {
        engine::FromJsonValue(*j, out);
    } catch (const engine::JsonValueError& e) {
        engine::Log::Error(std::string("FlagManager: ") + resource + ": " + e.what());
        // Records converted before the error are dropped: a table is taken whole or not at all.
        out.clear();
    }
    return out;
}

}  // namespace

void FlagManager::Init() {
    cachedFlags.clear();
    for (const CodeInfo& info : ReadArray<CodeInfo>("dataFlag"))
        cachedFlags.try_emplace(info.code, info.code, info.name);
    cachedFakeUsers.clear();
    for (const PlayerData& data : ReadArray<PlayerData>("fakeuser"))
        cachedFakeUsers.push_back(std::make_shared<PlayerInfo>(data));
}

std::vector<PlayerInfoPtr> FlagManager::GetFakeUser(int count) const {
    if (cachedFakeUsers.empty()) return {};
    return CollectionUtil::GetRandom(&cachedFakeUsers, count);
}

std::string FlagManager::GetCountryFlag(const std::string& countryCode) const {
    auto it = cachedFlags.find(countryCode);
    return it == cachedFlags.end() ? std::string() : it->second.flag();
}

void FlagManager::GetMyCountryFlag(std::function<void(const std::string&)> OnComplete) {
    StartCoroutine(IE_GetMyCountryFlag(std::move(OnComplete)), "FlagManager.GetMyCountryFlag");
}

engine::Routine FlagManager::IE_GetMyCountryFlag(
    std::function<void(const std::string&)> onComplete) {
    // The profile is looked up after every wait, never held across frames: a new run may
    // have replaced it meanwhile.
    if (User::Instance().CountryCode().empty() && IsNetworkAvailable() && !url.empty()) {
        engine::Log::Info("GetCountryCode START");
        // Shared with the completion, which may arrive after this routine is gone.
        auto answer = std::make_shared<std::optional<engine::HttpResult>>();
        engine::Http::Get({url, lookupTimeoutSeconds, lookupMaxBytes},
                          [answer](const engine::HttpResult& r) { *answer = r; });
        while (!answer->has_value()) co_await engine::NextFrame{};
        const engine::HttpResult& result = **answer;
        const std::string code = result.ok ? CountryInfo::ParseCountryCode(result.body) : "";
        if (!result.ok)
            engine::Log::Warning("GetCountryCode: no answer (" + result.error + ")");
        else if (code.empty())
            engine::Log::Warning("GetCountryCode: the answer holds no two-letter country");
        else
            User::Instance().SetCountryCode(code);
        engine::Log::Info("GetCountryCode DONE: " + User::Instance().CountryCode());
    }
    // Read from the profile again, so a stored country and one just found take the same path.
    const std::string code = User::Instance().CountryCode();
    if (code.empty()) co_return;
    // A known country without an image still calls back, with an empty string.
    if (onComplete) onComplete(GetCountryFlag(code));
}

}  // namespace game
