/*
 * Simulates an advertising service with one slot per kind and a single card on screen. Load starts
 * a timer that Update ends through FinishLoad; Show uses up the loaded slot and puts up a card,
 * which GrantReward and Hide later finish. Answers to Initialize, to Show and to a Load on a
 * filled slot wait in a shared queue that the next Update runs. Timers and queued answers advance
 * only in Update, which Install registers as a frame system. The queue and the slots have no lock,
 * so calls belong on the thread that runs Update.
 */
#include "engine/platform/AdService.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/ServiceClock.h"

namespace engine {
namespace {

// Callbacks wait for the next frame: a caller that shows an advertisement finishes its
// own steps before the service answers, as with an outside service.
std::vector<std::function<void()>>& Pending() {
    static std::vector<std::function<void()>> pending;
    return pending;
}

void Later(std::function<void()> fn) {
    if (fn) Pending().push_back(std::move(fn));
}

template <class F, class... A>
void Call(const F& fn, A&&... args) {
    if (fn) {
        F copy = fn;  // the callback may replace the one it was called through
        copy(std::forward<A>(args)...);
    }
}

}  // namespace

const char* ToString(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::AppOpen:
            return "app-open";
    }
    return "?";
}

bool AdServiceSettings::Apply(const nlohmann::json& json, std::string* error) {
    if (!json.is_object()) {
        if (error) *error = "the ad settings are not a JSON object";
        return false;
    }
    // Fields are read into a copy, so a bad field found after good ones cannot leave half of them
    // applied.
    AdServiceSettings next = *this;
    auto number = [&](const char* key, double lo, double hi, double& out) {
        if (!json.contains(key)) return true;
        const auto& v = json[key];
        // The type test comes first because get throws on a value that is not a number. Both
        // limits are themselves accepted.
        if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi) {
            if (error)
                *error = std::string(key) + " wants a number from " + std::to_string(lo) + " to " +
                         std::to_string(hi);
            return false;
        }
        out = v.get<double>();
        return true;
    };
    auto flag = [&](const char* key, bool& out) {
        if (!json.contains(key)) return true;
        if (!json[key].is_boolean()) {
            if (error) *error = std::string(key) + " wants true or false";
            return false;
        }
        out = json[key].get<bool>();
        return true;
    };
    // These two pass through doubles because number writes a double. The range checks keep the
    // later casts within int and uint32_t; a fraction is cut off, so 2.7 failures become 2.
    double failures = next.loadFailures, seed = next.seed;
    if (!number("fill_rate", 0, 1, next.fillRate) ||
        !number("load_delay", 0, 3600, next.loadDelay) ||
        !number("load_failures", 0, 1000000, failures) ||
        !number("card_seconds", 0, 600, next.cardSeconds) ||
        !number("seed", 0, 4294967295.0, seed) || !flag("early_close", next.earlyClose) ||
        !flag("display_failure", next.displayFailure))
        return false;
    next.loadFailures = static_cast<int>(failures);
    next.seed = static_cast<std::uint32_t>(seed);
    *this = next;
    return true;
}

bool AdServiceSettings::ApplySpec(const std::string& spec, std::string* error) {
    static const struct {
        const char* word;
        const char* key;
    } kWords[] = {{"fill", "fill_rate"},
                  {"delay", "load_delay"},
                  {"failures", "load_failures"},
                  {"card", "card_seconds"},
                  {"seed", "seed"},
                  {"early-close", "early_close"},
                  {"display-failure", "display_failure"}};
    // Only the words and the number syntax are checked here; types and ranges are left to Apply,
    // so "early-close=1" parses as a number and is refused there. A setting given twice keeps its
    // last value.
    nlohmann::json json = nlohmann::json::object();
    std::stringstream parts(spec);
    std::string part;
    while (std::getline(parts, part, ',')) {
        if (part.empty()) continue;
        const auto eq = part.find('=');
        const std::string word = part.substr(0, eq);
        const char* key = nullptr;
        for (const auto& w : kWords)
            if (word == w.word) key = w.key;
        if (key == nullptr) {
            if (error) *error = "unknown ad setting '" + word + "'";
            return false;
        }
        // A bare word means true: "early-close" is complete, while a bare "fill" is refused by
        // Apply, which wants a number.
        if (eq == std::string::npos) {
            json[key] = true;
            continue;
        }
        const std::string value = part.substr(eq + 1);
        if (value == "true" || value == "false") {
            json[key] = value == "true";
            continue;
        }
        char* end = nullptr;
        const double v = std::strtod(value.c_str(), &end);
        // strtod stops at the first character it cannot use, so "2s" leaves end at the "s". Empty
        // text would leave end at the terminator and look like a valid 0, hence its own test.
        if (value.empty() || *end != '\0') {
            if (error) *error = "ad setting '" + word + "' wants a number";
            return false;
        }
        json[key] = v;
    }
    return Apply(json, error);
}

double AdCard::Remaining(double now) const {
    // A 5 second card shown at 10 has 3 seconds left at 12, and 0 from 15 on.
    return std::max(0.0, shownAt + seconds - now);
}

AdService& AdService::Instance() {
    static AdService service;
    return service;
}

void AdService::Install() {
    Engine::AddSystem(FramePhase::Input, "ad-service", [] { Instance().Update(); });
}

void AdService::Configure(const AdServiceSettings& settings) {
    settings_ = settings;
    // Reseeding restarts the fill draws, so equal settings give the same sequence of fills again.
    fill_.seed(settings.seed);
}

void AdService::Initialize(std::function<void()> done) {
    Later([this, done = std::move(done)] {
        initialized_ = true;
        Call(done);
    });
}

void AdService::SetCallbacks(AdKind kind, AdCallbacks callbacks) {
    Of(kind).callbacks = std::move(callbacks);
}

void AdService::Load(AdKind kind) {
    Unit& unit = Of(kind);
    // The load under way answers for this call too, and its timer is not restarted.
    if (unit.loading) return;
    if (unit.ready) {
        Later([this, kind] { Call(Of(kind).callbacks.loaded); });
        return;
    }
    unit.loading = true;
    // The end time is fixed here; a later Configure does not move a load that is already running.
    unit.loadDoneAt = ServiceClock::Now() + settings_.loadDelay;
}

bool AdService::IsReady(AdKind kind) const {
    // counts is mutable so that this const question can still be recorded.
    ++Of(kind).counts.readyChecks;
    return Of(kind).ready;
}

bool AdService::IsLoading(AdKind kind) const {
    return Of(kind).loading;
}

void AdService::FinishLoad(AdKind kind) {
    Unit& unit = Of(kind);
    unit.loading = false;
    ++unit.loadsStarted;
    // With loadFailures at 2, the first and second finished loads of this kind fail and the third
    // depends on the draw. The draw below is made even for a forced failure, so each finished load
    // takes its turn in the random sequence.
    const bool forcedFailure = unit.loadsStarted <= settings_.loadFailures;
    const bool filled =
        std::uniform_real_distribution<double>(0.0, 1.0)(fill_) < settings_.fillRate;
    if (forcedFailure || !filled) {
        ++unit.counts.loadFailures;
        Call(unit.callbacks.loadFailed, forcedFailure ? kLoadFailed : kNoFill,
             std::string(forcedFailure ? "Load failure." : "No fill."));
        return;
    }
    ++unit.counts.loads;
    unit.ready = true;
    Call(unit.callbacks.loaded);
}

void AdService::Show(AdKind kind) {
    Unit& unit = Of(kind);
    // A refused Show runs no callback, and an advertisement that is loaded stays loaded.
    if (!unit.ready || card_.showing) return;
    // The slot is spent even when the display then fails, so another Show needs a new Load.
    unit.ready = false;
    ++unit.counts.shows;
    if (settings_.displayFailure) {
        Later([this, kind] { Call(Of(kind).callbacks.displayFailed, kDisplayFailed); });
        return;
    }
    // Starting from a fresh card clears the previous card's rewardGranted, which would otherwise
    // block the next reward.
    card_ = AdCard{};
    card_.showing = true;
    card_.kind = kind;
    if (promotionSource_) card_.promotion = promotionSource_();
    card_.shownAt = ServiceClock::Now();
    card_.seconds = settings_.cardSeconds;
    Later([this, kind] {
        Call(Of(kind).callbacks.displayed);
        if (kind == AdKind::AppOpen) {
            Call(Of(kind).callbacks.impression);
            Call(Of(kind).callbacks.paid, std::string("USD"), 0LL);
        }
    });
}

void AdService::GrantReward() {
    if (card_.rewardGranted) return;
    // Set before the callback, so a card grants at most once even if the callback leads back here.
    card_.rewardGranted = true;
    Call(Of(AdKind::Rewarded).callbacks.rewardReceived);
}

void AdService::Hide() {
    const AdKind kind = card_.kind;
    // Cleared before the callback because Show refuses while a card is up, and the hidden callback
    // may want to show another one.
    card_.showing = false;
    Call(Of(kind).callbacks.hidden);
}

void AdService::Close() {
    // A press before the countdown has ended is ignored.
    if (card_.showing && card_.CanClose(ServiceClock::Now())) Hide();
}

void AdService::Click() {
    if (card_.showing) Call(Of(card_.kind).callbacks.clicked);
}

void AdService::Update() {
    std::vector<std::function<void()>> due;
    // Callbacks may queue more callbacks. Taking the queue out first keeps this loop's iterators
    // valid and leaves the new entries for the next Update. due keeps its entries after the loop,
    // and the card steps below wait whenever it is not empty.
    due.swap(Pending());
    for (auto& fn : due) fn();

    const double now = ServiceClock::Now();
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen})
        if (Of(kind).loading && now >= Of(kind).loadDoneAt) FinishLoad(kind);

    // A card's own steps come a frame after its display, so "displayed" is always first.
    if (!card_.showing || !due.empty()) return;
    const bool rewarded = card_.kind == AdKind::Rewarded;
    // With no frontend to draw it, the card ends in a single step without looking at the
    // countdown.
    if (!drawsCards_) {
        if (rewarded && !settings_.earlyClose) GrantReward();
        Hide();
        return;
    }
    // A 4 second card shown at 10 is closed from 12 on. Returning here keeps an early closed card
    // from reaching the reward below.
    if (settings_.earlyClose && now >= card_.shownAt + card_.seconds * 0.5) {
        Hide();
        return;
    }
    if (rewarded && card_.CanClose(now)) GrantReward();
}

void AdService::Reset() {
    Pending().clear();
    // A fresh Unit also drops its callbacks, so SetCallbacks must be called again after a Reset.
    // The promotion source and the card drawing flag stay.
    for (Unit& u : units_) u = Unit{};
    card_ = AdCard{};
    initialized_ = false;
    initDone_ = nullptr;
    fill_.seed(settings_.seed);
}

}  // namespace engine
