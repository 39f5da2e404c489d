#pragma once
// The gateway to analytics and attribution. Events go to the local analytics store in the
// data folder (one row each, written off the frame thread); attribution events go to the
// same store under their own kind. The analytics service is ready once its store opened
// at the manager's first frame; events asked for before that are dropped, their
// attribution events are still sent (once the store is open).
//
// The service's state belongs to the run, not to the manager object: a run that rebuilds
// its objects between matches keeps one store, one session and one remote fetch.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AnalyticsStore.h"
#include "game/foundation/Singleton.h"
#include "game/services/AdsTypes.h"
#include "game/services/FirebaseRemote.h"

namespace game {

class FirebaseManager : public Singleton<FirebaseManager> {
  public:
    struct EventName {
        static constexpr const char* Play_Count = "Play_Count";
        static constexpr const char* Play_Match = "Play_Match";
        static constexpr const char* Win_Count = "Win_Count";
        static constexpr const char* Win_Match = "Win_Match";
        static constexpr const char* Lose_Count = "Lose_Count";
        static constexpr const char* Lose_Match = "Lose_Match";
        static constexpr const char* Level_Up = "Level_Up";
        static constexpr const char* Click_Ads = "Click_Ads";
        static constexpr const char* Show_Inter = "Show_Inter";
        static constexpr const char* Show_Video = "Show_Video";
        static constexpr const char* Show_Ads = "Show_Ads";
        static constexpr const char* Load_Ads_Success = "Load_Ads_Success";
        static constexpr const char* Load_Ads_Fail = "Load_Ads_Fail";
        static constexpr const char* Login = "login";
    };
    struct EventParameter {
        static constexpr const char* Level = "Level";
        static constexpr const char* Ads_Type = "Ads_Type";
        static constexpr const char* Position = "Position";
        static constexpr const char* Match = "Match";
        static constexpr const char* Match_Time = "Match_Time";
    };
    enum class DependencyStatus { Available, UnavailableOther };

    static bool firebaseInitialized() { return Run().initialized; }
    static FirebaseRemote& remote() { return *Run().remote; }
    static DependencyStatus dependencyStatus() { return Run().status; }
    static engine::AnalyticsStore& store() { return Run().store; }

    // Creation opens the store (the dependency check), initialises analytics and starts
    // the remote fetch; once per run.
    void Awake() override;

    static void LogEvent(const std::string& name, std::vector<engine::AnalyticsParam> params = {});
    static void SendAttribution(const char* name);

    static void Play_Count(int level);
    static void Play_Match(int match);
    static void Win_Count(int level, float matchTime);
    static void Win_Match(int match, float matchTime);
    static void Lose_Count(int level, float matchTime);
    static void Lose_Match(int match, float matchTime);
    static void Level_Up(int level);
    static void Click_Ads(AdsType type);
    static void Show_Inter();
    static void Show_Video(AdLocation loc);
    static void Show_Ads(AdsType type);
    static void Load_Ads_Success(AdsType type);
    static void Load_Ads_Fail(AdsType type);

    // Writes the queued events and closes the store; a new run starts from scratch
    // (the end of a run, tests).
    static void ResetRun();

  private:
    struct RunState {
        bool opened = false;
        std::string openError;
        bool started = false;
        bool initialized = false;
        DependencyStatus status = DependencyStatus::UnavailableOther;
        engine::AnalyticsStore store;
        std::unique_ptr<FirebaseRemote> remote = std::make_unique<FirebaseRemote>();
    };
    static RunState& Run();
    static void CheckAndInitialize();
    static void Initialize();
};

}  // namespace game
