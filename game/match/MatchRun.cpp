/*
 * Runs one match of the game scene and records what happens in it. Start clears the old state,
 * seeds the random source, installs hooks that report set-ups, deaths and combos, and loads the
 * scene. Each Step then runs one engine frame, after which Observe copies the frogs' current
 * values into frogs_ and notes how the match ended. Deaths and combos arrive through the hooks
 * while the frame runs; points, kills and food are read by comparing frames. Result must be taken
 * before End, because the clock and the win are answered only while the run is active.
 */
#include "game/match/MatchRun.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/bots/CarefulAutopilot.h"
#include "game/bots/EnemyController.h"
#include "game/bots/RankToBotLevelManager.h"
#include "game/bots/StickAutopilot.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/CharactorMatchLinks.h"
#include "game/characters/MainCharactor.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/ContentCheck.h"
#include "game/match/GameManager.h"
#include "game/match/MapPrefab.h"
#include "game/match/MatchBooking.h"
#include "game/match/PointBoard.h"
#include "game/match/RunState.h"
#include "game/match/SpecialFood.h"
#include "game/profile/User.h"
#include "game/services/Services.h"
#include "game/ui/GameScene.h"

namespace game {

// The rank service is installed between the reset and the load, so it is already in place when the
// profile is read.
void MatchRun::LoadProfile() {
    User::ResetInstance();
    RankToBotLevelManager::InstallRankService();
    User::Instance().Load();
}

// The values are set over whatever the load read. A play count of 0 is a real value and is
// written, while a rank of 0 keeps the profile's, since ranks start at 1 here.
void MatchRun::LoadScratchProfile(int rank, int playCount) {
    LoadProfile();
    User& user = User::Instance();
    user.SetTutCompleted(true);
    if (playCount >= 0) user.SetItem(ItemID::PlayCount, playCount);
    if (rank >= 1) user.SetRank(rank);
}

MatchRun::~MatchRun() {
    End();
}

// Ends any match this object still runs, so one MatchRun can be started again and a refused start
// leaves nothing running.
bool MatchRun::Start(const MatchRunOptions& options) {
    End();
    // Content the game cannot play is refused before anything of the match is made, in the
    // lines of `pondbrawl content check`.
    if (const auto& reasons = ContentCheck::UnplayableReasons(); !reasons.empty()) {
        for (const std::string& r : reasons) engine::Log::Error("content: " + r);
        engine::Log::Error("MatchRun: the content in " + engine::Resources::ContentDir().string() +
                           " cannot be played");
        return false;
    }
    options_ = options;
    // Read once here, so Tutorial() keeps its answer even if the profile's flag changes while the
    // match runs.
    tutorial_ = !User::Instance().TutCompleted();
    autoplay_ = TutorialAutoplay{};
    end_ = MatchEnd::None;
    frogs_.clear();
    specials_.clear();
    deaths_.clear();
    bosses_.clear();
    foodsEaten_ = specialFoodsEaten_ = 0;
    mapIndex_ = -1;
    winner_.clear();

    // End resets only when a run was active, so a first start needs this reset of its own.
    RunState::ResetMatch();
    // The run watches and books the match itself.
    GameManager::withPopups = false;
    // Seeding comes before the participants and the scene are made, so the random draws in making
    // them follow from the seed as well.
    engine::Random::Seed(options.seed);
    Services::Start();
    GameScene::Register();
    GameScene::Prepare();
    if (options.beforeSceneLoad) options.beforeSceneLoad();

    // The hooks must be in place before LoadScene, or frogs spawned during the load would get no
    // set-up and would be absent from the result. They capture this run, so it has to stay at the
    // same address while they are installed.
    MapPrefab::setupFrog = [this](ILiveContent& live, bool isBoss, bool isTut) {
        if (auto* frog = dynamic_cast<MainCharactor*>(&live)) SetUpFrog(*frog, isBoss, isTut);
    };
    CharactorMatchLinks::frogDied = [this](MainCharactor& victim, MainCharactor* killer) {
        OnDeath(victim, killer);
    };
    // Each combo adds one, and the best level is kept: levels 1, 2, 1 give combos 3 and bestCombo
    // 2.
    CharactorMatchLinks::comboMade = [this](int level) {
        for (Watched& w : frogs_)
            if (w.seen.isPlayer) {
                ++w.seen.combos;
                w.seen.bestCombo = std::max(w.seen.bestCombo, level);
            }
    };
    // running_ is still false here, so a failed load must reset by itself; End would return
    // without doing anything. For the same reason MatchSeconds gives 0 to a boss set up during the
    // load.
    if (!engine::SceneManager::LoadScene(GameScene::kName)) {
        engine::Log::Error("MatchRun: the game scene cannot be loaded");
        RunState::ResetMatch();
        return false;
    }
    running_ = true;
    // The engine's clock does not start with the match, so Seconds subtracts this value.
    startTime_ = engine::Time::time();
    return true;
}

// Gives the frog its driver and then its entry in frogs_. A frog set up a second time keeps its
// entry and its counts; its alive flag is turned on again.
void MatchRun::SetUpFrog(MainCharactor& frog, bool isBoss, bool isTut) {
    frog.Setup(isBoss, isTut);
    if (frog.isEnemy) {
        // Bot templates carry their brain; one without gets the standard binding.
        EnemyController::AttachTo(frog);
    } else if (options_.autopilot && options_.autopilotKind == AutopilotKind::Careful) {
        // The component is added only when missing, so a repeated set-up does not stack a second
        // autopilot on the frog.
        if (frog.GetComponent<CarefulAutopilot>() == nullptr)
            frog.gameObject()->AddComponent<CarefulAutopilot>();
    } else if (options_.autopilot) {
        // The brain decides and the StickAutopilot carries it out, so the player's frog moves
        // through the sticks instead of being driven as a bot.
        auto* legs = frog.GetComponent<StickAutopilot>();
        if (legs == nullptr) legs = frog.gameObject()->AddComponent<StickAutopilot>();
        EnemyController::AttachTo(frog, options_.autopilotLevel, legs);
    }
    // The tutorial's dummy is not a participant of the match.
    if (frog.isEnemy && isTut) return;
    // The level stays 0 for a player without autopilot and becomes -1 for the careful autopilot,
    // which has no bot level.
    Watched& w = Watch(frog);
    w.seen.alive = true;
    w.seen.isPlayer = !frog.isEnemy;
    w.seen.isBoss = frog.isBoss;
    if (frog.isEnemy)
        w.seen.botLevel = frog.playerInfo != nullptr ? frog.playerInfo->botLevel : 0;
    else if (options_.autopilot)
        w.seen.botLevel =
            options_.autopilotKind == AutopilotKind::BotBrain ? options_.autopilotLevel : -1;
    // The visit is kept as an index because bosses_ may move its elements when it grows. The first
    // boss gets 0, the size before the push, and the test for a negative index keeps a repeated
    // set-up from opening a second visit.
    if (frog.isBoss && w.bossVisit < 0) {
        w.bossVisit = static_cast<int>(bosses_.size());
        bosses_.push_back(BossVisit{MatchSeconds(), -1.0, 0});
    }
}

// Finds the frog's entry or appends an empty one. The reference holds only until the next call,
// since an append may move the whole vector.
MatchRun::Watched& MatchRun::Watch(MainCharactor& frog) {
    for (Watched& w : frogs_)
        if (w.frog.Get() == &frog) return w;
    frogs_.push_back(Watched{&frog, {}, 0, -1});
    return frogs_.back();
}

// One reading of the clock goes into the participant, the boss visit and the death list, so the
// three agree.
void MatchRun::OnDeath(MainCharactor& victim, MainCharactor* killer) {
    const double now = MatchSeconds();
    const std::string killerName =
        killer != nullptr && killer->data != nullptr ? killer->data->playerName.Value() : "";
    // The killer's entry is used up inside this block, before the Watch call for the victim can
    // move it. Only the boss visit counts its kill here; a participant's kills are read from the
    // frog's record in Observe.
    if (killer != nullptr) {
        const Watched& k = Watch(*killer);
        if (k.bossVisit >= 0) ++bosses_[static_cast<std::size_t>(k.bossVisit)].kills;
    }
    Watched& w = Watch(victim);
    ++w.seen.deaths;
    w.seen.alive = false;
    w.seen.lastDeathSeconds = now;
    w.seen.lastKiller = killerName;
    if (w.bossVisit >= 0) bosses_[static_cast<std::size_t>(w.bossVisit)].deathSeconds = now;
    deaths_.push_back(MatchDeath{now, victim.data != nullptr ? victim.data->playerName.Value() : "",
                                 killerName, victim.isBoss, killer != nullptr && killer->isBoss});
}

// Runs after each frame. A frog that is gone, or has no record, keeps the values last seen, so it
// still appears in the result.
void MatchRun::Observe() {
    for (Watched& w : frogs_) {
        MainCharactor* frog = w.frog.Get();
        if (frog == nullptr) {
            w.seen.alive = false;  // a boss's object goes with its death
            continue;
        }
        if (frog->data == nullptr) continue;
        const CharactorData_SO& d = *frog->data;
        MatchParticipant& p = w.seen;
        if (p.name != d.playerName.Value()) p.name = d.playerName.Value();
        p.frogID = d.frogID;
        p.weaponID = d.usingWeapon;
        // A boss starts with kBossPoint as a head start; the difference is what it earned, held at
        // 0 or above.
        p.point = frog->isBoss ? std::max(0, d.point.Value() - MainCharactor::kBossPoint)
                               : d.point.Value();
        p.kills = d.killedFrog.Value();
        // The match's end puts every frog in a finished state; only a death counts here.
        p.alive =
            frog->gameObject()->activeInHierarchy() && frog->GetState() != CharactorState::Die;
        // A new life starts its list of eaten foods again.
        if (d.eatFoods.size() < w.eatenThisLife) w.eatenThisLife = 0;
        // Adds only what is new in the list since the last look: from 5 to 8 foods adds 3. When a
        // new life shows 2 after 5, the old count was set to 0 above and 2 are added.
        foodsEaten_ += static_cast<int>(d.eatFoods.size() - w.eatenThisLife);
        w.eatenThisLife = d.eatFoods.size();
    }
    std::vector<engine::ObjectId>& now = specialsNow_;  // kept, so no frame allocates it
    now.clear();
    for (SpecialFood* s : ILiveContent::GetAll<SpecialFood>()) now.push_back(s->objectId());
    // A special food seen last frame and absent now counts as eaten. With {4, 7} before and {7, 9}
    // now, 4 adds one and 9 waits until it disappears.
    for (engine::ObjectId s : specials_)
        if (std::find(now.begin(), now.end(), s) == now.end()) ++specialFoodsEaten_;
    specials_.swap(now);

    GameManager* manager = GameManager::Instance();
    // The ending is settled once. Later frames leave here, so the winner and the map index stay as
    // they were and GetWinner, which changes the board's listening, is not called again.
    if (manager == nullptr || end_ != MatchEnd::None) return;
    if (MapPrefab* map = manager->curMap.Get()) mapIndex_ = map->index;
    const GameState state = manager->gameState();
    if (state != GameState::Win && state != GameState::Lose) return;
    // A match the player's death ended stops with time on the clock.
    end_ = manager->playingTime.Value() > 0.0f ? MatchEnd::PlayerDied : MatchEnd::Clock;
    if (end_ == MatchEnd::Clock)
        if (PointBoard* board = PointBoard::Instance())
            if (const PointBoardEntry* leader = board->GetWinner())
                if (const CharactorData_SO* d = leader->BoardData())
                    winner_ = d->playerName.Value();
}

// The tutorial's answers go in before the frame so that this frame can act on them, and Observe
// comes last to see what the frame left.
void MatchRun::Step(float seconds) {
    if (!running_) return;
    if (tutorial_ && options_.autopilot) autoplay_.Step();
    engine::Engine::Frame(seconds, seconds);
    Observe();
}

void MatchRun::StepHeadless() {
    Step(engine::Engine::headlessFrameTime);
}

double MatchRun::Seconds() const {
    return running_ ? engine::Time::time() - startTime_ : 0.0;
}

double MatchRun::MatchSeconds() const {
    const GameManager* manager = running_ ? GameManager::Instance() : nullptr;
    return manager ? manager->matchTime : 0.0;
}

GameState MatchRun::State() const {
    const GameManager* manager = running_ ? GameManager::Instance() : nullptr;
    return manager ? manager->gameState() : GameState::Wait;
}

// Asks the game manager directly, whereas HowItEnded gives what Observe noted after the last Step.
bool MatchRun::Over() const {
    const GameState s = State();
    return s == GameState::Win || s == GameState::Lose;
}

bool MatchRun::PlayerWon() const {
    return State() == GameState::Win;
}

MatchEnd MatchRun::HowItEnded() const {
    return end_;
}

// Uses the first player entry, whose alive flag is cleared by OnDeath and recomputed in Observe.
// False when no player has been set up.
bool MatchRun::PlayerDead() const {
    for (const Watched& w : frogs_)
        if (w.seen.isPlayer) return !w.seen.alive;
    return false;
}

// Can be called in mid-match: `end` is then None and playerWon false. After End the participants
// are still listed, but the match time reads 0 and the win is lost.
MatchResult MatchRun::Result() const {
    MatchResult r;
    r.seed = options_.seed;
    r.tutorial = tutorial_;
    r.mapIndex = mapIndex_;
    r.end = end_;
    r.winner = winner_;
    r.playerWon = end_ != MatchEnd::None && PlayerWon();
    r.matchSeconds = MatchSeconds();
    r.foodsEaten = foodsEaten_;
    r.specialFoodsEaten = specialFoodsEaten_;
    r.deaths = deaths_;
    r.bosses = bosses_;
    for (const Watched& w : frogs_) {
        r.participants.push_back(w.seen);
        r.kills += w.seen.kills;
        if (w.seen.isBoss) ++r.bossesSpawned;
    }
    // Sorts other frogs before bosses and then by falling points; the stable sort leaves ties in
    // set-up order. A with 3, a boss with 8, B with 8 and C with 3 become B, A, C, boss.
    std::stable_sort(r.participants.begin(), r.participants.end(),
                     [](const MatchParticipant& a, const MatchParticipant& b) {
                         if (a.isBoss != b.isBoss) return b.isBoss;
                         return a.point > b.point;
                     });
    return r;
}

std::vector<MainCharactor*> MatchRun::Frogs() const {
    std::vector<MainCharactor*> out;
    for (const Watched& w : frogs_)
        if (MainCharactor* frog = w.frog.Get()) out.push_back(frog);
    return out;
}

// Does nothing unless a match is running, so calling it by hand and again from the destructor is
// fine.
void MatchRun::End() {
    if (!running_) return;
    running_ = false;
    RunState::ResetMatch();
}

// When the start fails, the result holds only the seed and counts as unfinished. The same goes for
// the ending of a match that runs into the time limit, though its totals are filled in.
MatchResult MatchRun::Play(const MatchRunOptions& options, double maxGameSeconds) {
    const auto wallStart = std::chrono::steady_clock::now();
    MatchRun run;
    MatchResult result;
    result.seed = options.seed;
    if (!run.Start(options)) return result;
    while (run.Seconds() < maxGameSeconds && run.HowItEnded() == MatchEnd::None) run.StepHeadless();
    result = run.Result();
    // In the game the end-of-match popup books the match; a headless match has no popups,
    // so it books here, the same way.
    if (result.finished() && options.bookResult) {
        const GameManager* manager = GameManager::Instance();
        MatchBooking::Book(result.playerWon,
                           MatchEarnings::Of(manager ? manager->playerData.get() : nullptr));
    }
    // Comes after the result and the booking, which both read from the game manager of the running
    // match. The wall time is taken last, so it covers loading and clean-up too.
    run.End();
    result.wallMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart)
            .count();
    return result;
}

}  // namespace game
