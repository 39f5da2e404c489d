#pragma once
// The local advertising service: interstitial, rewarded and app-open "advertisements"
// that are house promotions of the game's own frogs and weapons. It offers what an
// outside mediation service offers (initialise, load, is-ready, show, and the callbacks
// of each step) and its settings make every path reachable: how often a load fills, how
// long it takes, how many loads fail first, whether the viewer closes early, whether a
// display fails. Callbacks run on the main thread, from the service's frame system.
//
// A shown advertisement is a card. When a frontend draws cards (`SetDrawsCards`) the
// card stays up with a countdown, a rewarded one grants its reward when the countdown
// ends, and the close button the frontend draws after it calls Close. Without a
// frontend (headless runs) a card goes by in zero time.
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

enum class AdKind { Interstitial = 0, Rewarded = 1, AppOpen = 2 };
const char* ToString(AdKind kind);

struct AdServiceSettings {
    double fillRate = 1.0;        // chance that a load fills, 0..1
    double loadDelay = 1.0;       // seconds from load to loaded / failed
    int loadFailures = 0;         // the first N loads of each kind fail
    bool earlyClose = false;      // the viewer closes every card before its end
    bool displayFailure = false;  // every show fails to display
    double cardSeconds = 5.0;     // countdown of a card before it can be closed
    std::uint32_t seed = 1;       // of the fill draws (not the game's random)

    static constexpr const char* kFileName = "ads.json";
    // Reads the fields present in `json` ("fill_rate", "load_delay", "load_failures",
    // "early_close", "display_failure", "card_seconds", "seed"); false with `error` for a
    // field of the wrong type or range (the settings are then unchanged).
    bool Apply(const nlohmann::json& json, std::string* error);
    // The command-line form: "fill=0.5,delay=2,failures=3,early-close,display-failure,
    // card=4,seed=7".
    bool ApplySpec(const std::string& spec, std::string* error);
};

// What a card promotes; the game fills it in.
struct AdPromotion {
    std::string title;     // "MEET FROG NINJA"
    std::string subtitle;  // "Collect it in Pond Brawl!"
    std::string itemName;  // the look: a frog or weapon name
    bool isFrog = true;
};

struct AdCallbacks {
    std::function<void()> loaded;
    std::function<void(int code, const std::string& message)> loadFailed;
    std::function<void()> displayed;
    std::function<void(int code)> displayFailed;
    std::function<void()> clicked;
    std::function<void()> hidden;
    std::function<void()> rewardReceived;                                     // rewarded only
    std::function<void()> impression;                                         // app-open only
    std::function<void(const std::string& currency, long long micros)> paid;  // app-open
};

// The card on screen.
struct AdCard {
    bool showing = false;
    AdKind kind = AdKind::Interstitial;
    AdPromotion promotion;
    double shownAt = 0.0;        // service clock
    double seconds = 5.0;        // countdown length
    bool rewardGranted = false;  // rewarded: the "reward received" moment has come

    double Remaining(double now) const;
    bool CanClose(double now) const { return Remaining(now) <= 0.0; }
};

class AdService {
  public:
    static constexpr int kNoFill = 204;
    static constexpr int kLoadFailed = 500;
    static constexpr int kDisplayFailed = 600;

    static AdService& Instance();

    void Configure(const AdServiceSettings& settings);
    const AdServiceSettings& Settings() const { return settings_; }
    void SetDrawsCards(bool draws) { drawsCards_ = draws; }
    bool DrawsCards() const { return drawsCards_; }
    void SetPromotionSource(std::function<AdPromotion()> source) {
        promotionSource_ = std::move(source);
    }

    // `done` runs at the next frame.
    void Initialize(std::function<void()> done);
    bool IsInitialized() const { return initialized_; }
    void SetCallbacks(AdKind kind, AdCallbacks callbacks);

    void Load(AdKind kind);
    bool IsReady(AdKind kind) const;
    bool IsLoading(AdKind kind) const;
    // IsReady without counting the question (the debug panel looks without asking).
    bool HasLoaded(AdKind kind) const { return Of(kind).ready; }
    // Shows the loaded advertisement (nothing when none is ready).
    void Show(AdKind kind);

    const AdCard& Card() const { return card_; }
    // How often each kind was asked whether it is ready, loaded and shown (the debug
    // panel, tests).
    struct Counts {
        int readyChecks = 0;
        int loads = 0;
        int loadFailures = 0;
        int shows = 0;
    };
    const Counts& CountsOf(AdKind kind) const { return Of(kind).counts; }
    // The viewer presses the card's close button (or the card itself).
    void Close();
    void Click();

    // Timers, pending callbacks and headless cards (the frame system calls it).
    void Update();
    // Every unit empty, no card, settings kept (a new run in tests).
    void Reset();

    // Installs the frame system (idempotent).
    static void Install();

  private:
    struct Unit {
        bool ready = false;
        bool loading = false;
        double loadDoneAt = 0.0;
        int loadsStarted = 0;
        mutable Counts counts;
        AdCallbacks callbacks;
    };
    Unit& Of(AdKind kind) { return units_[static_cast<int>(kind)]; }
    const Unit& Of(AdKind kind) const { return units_[static_cast<int>(kind)]; }
    void FinishLoad(AdKind kind);
    void GrantReward();
    void Hide();

    AdServiceSettings settings_;
    std::mt19937 fill_{1};
    bool drawsCards_ = false;
    bool initialized_ = false;
    std::function<void()> initDone_;
    std::function<AdPromotion()> promotionSource_;
    Unit units_[3];
    AdCard card_;
    bool cardDisplayedSent_ = false;
};

}  // namespace engine
