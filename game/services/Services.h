#pragma once
// The start-up entry of the outside services: analytics and attribution, remote settings,
// advertising (interstitial, rewarded, app-open) and haptics. The splash scene calls
// Start once the profile is loaded; the managers live on one kept object for the run.
// Commands that play without the splash call it after each reset of the engine: the
// managers are made again, while the services' state (store, session, remote fetch,
// loaded advertisements, cooldown) belongs to the run and carries on.
#include <string>

namespace game {

struct ServiceOptions {
    // The remote settings' address (http(s) or a file). Empty: $PONDBRAWL_REMOTE_SETTINGS,
    // else the data folder's "remote_settings.json" when it exists, else none.
    std::string remoteSettings;
    // Ad service settings in the command-line form ("fill=0.5,delay=2,..."), applied over
    // the data folder's "ads.json".
    std::string ads;
};

class Services {
  public:
    static constexpr const char* kObjectName = "Services";

    // The options of the run (a command sets them before its first Start).
    static void SetOptions(ServiceOptions options) { options_ = std::move(options); }
    static const ServiceOptions& Options() { return options_; }

    // Makes the managers when they are missing; the first call of a run also configures
    // the stand-ins from the data folder and the options. Idempotent.
    static void Start();
    // Asks for the app-open advertisement (the splash's step).
    static void ShowAppOpen();

    // Everything of the run back to start-up: the store is written and closed, the
    // remote fetch forgotten, the ad service emptied (the end of a run, tests).
    static void ResetRun();

  private:
    static void Configure();
    static inline ServiceOptions options_;
    static inline bool configured_ = false;
};

}  // namespace game
