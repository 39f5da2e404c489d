#pragma once
// The country data of the run: the flag table, the fake users that stand in as opponents,
// and the one-time lookup of the player's own country through a geolocation service.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/foundation/Singleton.h"
#include "game/ui/DataFlag.h"
#include "game/ui/PlayerInfo.h"

namespace game {

class FlagManager : public Singleton<FlagManager> {
  public:
    // Address of the geolocation service (a build setting); empty: never asked.
    std::string url;
    std::map<std::string, DataFlag> cachedFlags;  // by country code
    std::vector<PlayerInfoPtr> cachedFakeUsers;   // resource order

    // A slow or chatty service is cut off: the answer is a short JSON object.
    double lookupTimeoutSeconds = 5.0;
    std::size_t lookupMaxBytes = 4 * 1024;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("url", &FlagManager::url);
        f.Field("lookupTimeoutSeconds", &FlagManager::lookupTimeoutSeconds);
    }

    // Loads the flag table ("dataFlag"), then the fake users ("fakeuser").
    void Init();
    // `count` distinct fake users in resource order (the cached objects themselves).
    std::vector<PlayerInfoPtr> GetFakeUser(int count) const;
    // The flag sprite of a code; empty when the code is unknown or has no image.
    std::string GetCountryFlag(const std::string& countryCode) const;
    // Finds the player's country once (asking the service while the profile has none),
    // then hands its flag to onComplete; no call when the country stays unknown.
    void GetMyCountryFlag(std::function<void(const std::string& flag)> OnComplete = {});

    // The device's view of the internet (tests and tools turn it off).
    static inline bool networkAvailable = true;
    static bool IsNetworkAvailable() { return networkAvailable; }

  private:
    engine::Routine IE_GetMyCountryFlag(std::function<void(const std::string&)> onComplete);
};

}  // namespace game
