/*
 * Turns game events into rows of the analytics store and brings that store up once per run. Awake
 * opens it, CheckAndInitialize acts on the result once, and Initialize enables logging, records
 * the login and starts the remote fetch. The typed event methods build their parameters and pass
 * through LogEvent, while attribution goes through SendAttribution. They all share the one
 * RunState behind Run, which ResetRun puts back to its starting values.
 */
#include "game/services/FirebaseManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/platform/Http.h"
#include "engine/platform/Storage.h"

namespace game {

PB_COMPONENT(FirebaseManager);

namespace {

// Level and match numbers are logged as strings such as "3", whereas Match_Time goes in as an
// integer.
std::string Decimal(long long v) {
    return std::to_string(v);
}

}  // namespace

// A function-local static, so the static methods work without a manager object.
FirebaseManager::RunState& FirebaseManager::Run() {
    static RunState run;
    return run;
}

void FirebaseManager::Awake() {
    Singleton::Awake();
    RunState& run = Run();
    // A manager created again within the run stops here and keeps the open store and its session.
    if (run.opened) return;
    run.opened = true;
    // Attribution events are sent from here on, analytics ones once initialised.
    const std::string path = engine::Storage::PathInDataDir(engine::AnalyticsStore::kFileName);
    // On failure the check still runs, to log the error. Analytics events are then dropped for the
    // rest of the run, and with no fetch started the remote getters answer their fallbacks.
    if (!run.store.Open(path, &run.openError)) {
        run.status = DependencyStatus::UnavailableOther;
        CheckAndInitialize();
        return;
    }
    run.status = DependencyStatus::Available;
    // The check answers at once here, so analytics are ready before the scene the
    // services were started for asks for its first event.
    CheckAndInitialize();
}

void FirebaseManager::CheckAndInitialize() {
    RunState& run = Run();
    if (run.started) return;
    // Set before the status is examined, so a failed check is not repeated either.
    run.started = true;
    if (run.status != DependencyStatus::Available) {
        engine::Log::Error("Could not resolve all Firebase dependencies: UnavailableOther (" +
                           run.openError + ")");
        return;
    }
    Initialize();
}

void FirebaseManager::Initialize() {
    RunState& run = Run();
    engine::Log::Info("==== Analytics initialised (session " + run.store.SessionId() + ") ====");
    // Has to precede the login event, which LogEvent would otherwise drop.
    run.initialized = true;
    LogEvent(EventName::Login);
    run.remote->FetchDataAsync();
}

void FirebaseManager::LogEvent(const std::string& name,
                               std::vector<engine::AnalyticsParam> params) {
    RunState& run = Run();
    if (!run.initialized) return;
    run.store.Append(engine::AnalyticsStore::kAnalytics, name, std::move(params));
}

void FirebaseManager::SendAttribution(const char* name) {
    Run().store.Append(engine::AnalyticsStore::kAttribution, name);
}

void FirebaseManager::Play_Count(int level) {
    LogEvent(EventName::Play_Count, {{EventParameter::Level, Decimal(level)}});
}

void FirebaseManager::Play_Match(int match) {
    LogEvent(EventName::Play_Match, {{EventParameter::Match, Decimal(match)}});
}

// Whole seconds played, truncated: 74.9 s is 74.
static std::int64_t MatchSeconds(float matchTime) {
    // Negative times and NaN fail the comparison and give 0, so neither reaches the integer
    // conversion.
    return matchTime > 0.0f ? static_cast<std::int64_t>(matchTime) : 0;
}

// Carries the level, where Win_Match carries the match number. AnalyticsSummary counts wins from
// Win_Match, so this event appears there by name only.
void FirebaseManager::Win_Count(int level, float matchTime) {
    LogEvent(EventName::Win_Count, {{EventParameter::Level, Decimal(level)},
                                    {EventParameter::Match_Time, MatchSeconds(matchTime)}});
}

void FirebaseManager::Win_Match(int match, float matchTime) {
    LogEvent(EventName::Win_Match, {{EventParameter::Match, Decimal(match)},
                                    {EventParameter::Match_Time, MatchSeconds(matchTime)}});
}

void FirebaseManager::Lose_Count(int level, float matchTime) {
    LogEvent(EventName::Lose_Count, {{EventParameter::Level, Decimal(level)},
                                     {EventParameter::Match_Time, MatchSeconds(matchTime)}});
}

void FirebaseManager::Lose_Match(int match, float matchTime) {
    LogEvent(EventName::Lose_Match, {{EventParameter::Match, Decimal(match)},
                                     {EventParameter::Match_Time, MatchSeconds(matchTime)}});
}

void FirebaseManager::Level_Up(int level) {
    LogEvent(EventName::Level_Up, {{EventParameter::Level, Decimal(level)}});
}

// The attribution event does not depend on analytics being initialised, so it is sent even when
// the LogEvent below drops its row. A banner has no attribution name and gets the analytics event
// alone.
void FirebaseManager::Click_Ads(AdsType type) {
    if (type == AdsType::Video) SendAttribution("af_rewarded_ad_eligible");
    if (type == AdsType::Inter) SendAttribution("af_inters_ad_eligible");
    LogEvent(EventName::Click_Ads, {{EventParameter::Ads_Type, std::string(ToString(type))}});
}

void FirebaseManager::Show_Inter() {
    LogEvent(EventName::Show_Inter);
    Show_Ads(AdsType::Inter);
}

// One rewarded showing at SaveMe writes three rows: Show_Video with the position, the attribution
// event, and Show_Ads with the type. A caller that also called Show_Ads would count the showing
// twice.
void FirebaseManager::Show_Video(AdLocation loc) {
    LogEvent(EventName::Show_Video, {{EventParameter::Position, std::string(ToString(loc))}});
    Show_Ads(AdsType::Video);
}

void FirebaseManager::Show_Ads(AdsType type) {
    if (type == AdsType::Video) SendAttribution("af_rewarded_ad_displayed");
    if (type == AdsType::Inter) SendAttribution("af_inters_displayed");
    LogEvent(EventName::Show_Ads, {{EventParameter::Ads_Type, std::string(ToString(type))}});
}

void FirebaseManager::Load_Ads_Success(AdsType type) {
    if (type == AdsType::Video) SendAttribution("af_rewarded_api_called");
    if (type == AdsType::Inter) SendAttribution("af_inters_api_called");
    LogEvent(EventName::Load_Ads_Success,
             {{EventParameter::Ads_Type, std::string(ToString(type))}});
}

// Unlike a successful load, a failed one sends no attribution event.
void FirebaseManager::Load_Ads_Fail(AdsType type) {
    LogEvent(EventName::Load_Ads_Fail, {{EventParameter::Ads_Type, std::string(ToString(type))}});
}

void FirebaseManager::ResetRun() {
    engine::Http::Drain();  // a fetch in flight answers the remote it started from
    RunState& run = Run();
    run.store.Close();
    run.opened = false;
    run.openError.clear();
    run.started = false;
    run.initialized = false;
    run.status = DependencyStatus::UnavailableOther;
    // A new object is needed because the remote's flags never return to false. The drain above
    // must come first, as the fetch callback holds the old object's address. References obtained
    // earlier from remote() dangle after this line.
    run.remote = std::make_unique<FirebaseRemote>();
}

}  // namespace game
