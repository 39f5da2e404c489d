/*
 * Plays a match without a display and collects its result. PlayMatch clears the state of earlier
 * runs, seeds the random numbers, installs a hook that sets up frogs and steps frames until the
 * game is won, lost or out of time. The hook and a snapshot after every frame fill a MatchWatch,
 * from which the board and totals are made once the loop ends. PrepareProfile is called
 * beforehand, as matches read and update the shared User. ToJson and Summary turn the result into
 * text.
 */
#include "game/ui/MatchSimulator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Time.h"
#include "game/bots/EnemyController.h"
#include "game/bots/RankToBotLevelManager.h"
#include "game/bots/StickAutopilot.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/MainCharactor.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/CharactorList.h"
#include "game/match/GameEvent.h"
#include "game/match/GameManager.h"
#include "game/match/MapManager.h"
#include "game/match/MapPrefab.h"
#include "game/match/PointBoard.h"
#include "game/match/SpecialFood.h"
#include "game/profile/User.h"
#include "game/ui/FlagManager.h"
#include "game/ui/GameScene.h"
#include "game/ui/PopupMatching.h"

namespace game {

namespace {

// What the run knows of one frog object of the match.
struct Tracked {
    engine::Weak<MainCharactor> frog;
    // Kept as a copy, so a frog destroyed before the end still has its last known values on the
    // board.
    SimFrogResult last;
    // Setup calls for this frog object, one per life; PlayMatch derives the deaths from it.
    int setups = 0;
    bool deadNow = false;
    std::size_t eatenThisLife = 0;
};

struct MatchWatch {
    std::vector<Tracked> frogs;
    int bossesSpawned = 0;
    int foodsEaten = 0;
    int specialFoodsEaten = 0;
    std::set<engine::ObjectId> specials;

    // Finds the entry of a frog or adds one. The reference holds only until the next new frog,
    // since growing the vector can move the entries.
    Tracked& Of(MainCharactor& frog) {
        for (Tracked& t : frogs)
            if (t.frog.Get() == &frog) return t;
        frogs.push_back(Tracked{&frog, {}, 0, false, 0});
        return frogs.back();
    }

    // Takes the state of the match after a frame. Foods and special foods are counted by comparing
    // with the previous snapshot, so it has to run once per frame.
    void Snapshot() {
        for (Tracked& t : frogs) {
            MainCharactor* frog = t.frog.Get();
            if (frog == nullptr || frog->data == nullptr) continue;
            const CharactorData_SO& d = *frog->data;
            t.last.name = d.playerName.Value();
            t.last.frogID = d.frogID;
            t.last.weaponID = d.usingWeapon;
            t.last.point = d.point.Value();
            t.last.kills = d.killedFrog.Value();
            t.last.isPlayer = !frog->isEnemy;
            t.last.isBoss = frog->isBoss;
            t.deadNow = frog->GetState() == CharactorState::Die;
            // A new life starts its list of eaten foods again.
            if (d.eatFoods.size() < t.eatenThisLife) t.eatenThisLife = 0;
            // Only the growth is added: a list going from 3 to 5 foods adds 2. One going from 5 to
            // 1 belongs to a new life, is counted from 0 and adds 1.
            foodsEaten += static_cast<int>(d.eatFoods.size() - t.eatenThisLife);
            t.eatenThisLife = d.eatFoods.size();
        }
        std::set<engine::ObjectId> now;
        for (SpecialFood* s : ILiveContent::GetAll<SpecialFood>()) now.insert(s->objectId());
        // A special food counts as eaten when it was live at the last snapshot and is not any
        // more. On the first frame the old set is empty and nothing is counted.
        for (engine::ObjectId s : specials)
            if (!now.contains(s)) ++specialFoodsEaten;
        specials = std::move(now);
    }
};

void SetUpFrog(MatchWatch& watch, const SimOptions& options, ILiveContent& live, bool isBoss,
               bool isTut) {
    auto* frog = dynamic_cast<MainCharactor*>(&live);
    if (frog == nullptr) return;
    frog->Setup(isBoss, isTut);
    // The player's frog has no person at the sticks, so it gets a brain of the asked level that
    // steers through StickAutopilot. The component is reused when the same object is set up for
    // another life.
    if (!frog->isEnemy) {
        auto* legs = frog->GetComponent<StickAutopilot>();
        if (legs == nullptr) legs = frog->gameObject()->AddComponent<StickAutopilot>();
        EnemyController::AttachTo(*frog, options.autopilotLevel, legs);
    } else {
        // Bot templates carry their brain; one without gets the standard binding.
        EnemyController::AttachTo(*frog);
    }
    Tracked& t = watch.Of(*frog);
    ++t.setups;
    // Counted per setup, so a boss object set up twice counts twice.
    if (isBoss) ++watch.bossesSpawned;
}

// Nothing of a match reaches the next one: objects, templates, caches of the map list.
void ResetRun() {
    SharedCharactorList()->Clear();
    engine::Engine::Reset();
    GameEvent::ClearDelegates();
    ILiveContent::all.clear();
    MapManager::ResetCache();
}

}  // namespace

void MatchSimulator::PrepareProfile(const SimOptions& options) {
    User::ResetInstance();
    RankToBotLevelManager::InstallRankService();
    User& user = User::Instance();
    user.SetTutCompleted(true);
    // A play count of 0 is a real value and is written, while ranks start at 1, so a rank of 0
    // leaves the profile as it is, just like -1.
    if (options.playCount >= 0) user.SetItem(ItemID::PlayCount, options.playCount);
    if (options.rank >= 1) user.SetRank(options.rank);
}

SimMatchResult MatchSimulator::PlayMatch(std::uint64_t seed, const SimOptions& options) {
    const auto wallStart = std::chrono::steady_clock::now();
    SimMatchResult result;
    result.seed = seed;

    ResetRun();
    // Seeded after the reset and before the fake players are created, so their draws and those of
    // the match follow from the seed.
    engine::Random::Seed(seed);
    GameScene::Register();

    engine::GameObject* flagsObj = engine::GameObject::Create("FlagManager");
    // Has to outlive the scene load below, during which ordinary objects are destroyed.
    flagsObj->DontDestroyOnLoad();
    flagsObj->AddComponent<FlagManager>()->Init();
    PopupMatching::CreateFakePlayerInfos();

    MatchWatch watch;
    // The hook holds references to locals of this call, so each way out of the function sets it
    // back to null first.
    MapPrefab::setupFrog = [&watch, &options](ILiveContent& frog, bool isBoss, bool isTut) {
        SetUpFrog(watch, options, frog, isBoss, isTut);
    };

    if (!engine::SceneManager::LoadScene(GameScene::kName)) {
        MapPrefab::setupFrog = nullptr;
        return result;
    }
    GameManager* manager = nullptr;
    const double start = engine::Time::time();
    // The limit is in engine time, not wall time: with 600 the match is given up after 600
    // simulated seconds, however fast they pass.
    while (engine::Time::time() - start < options.maxGameSeconds) {
        engine::Engine::HeadlessFrame();
        // The manager may not exist on the first frames, so it is asked for until it does.
        if (manager == nullptr) manager = GameManager::Instance();
        // Taken before the state is tested, so what happened on the deciding frame is still
        // counted.
        watch.Snapshot();
        if (manager == nullptr) continue;
        const GameState state = manager->gameState();
        if (state == GameState::Win || state == GameState::Lose) {
            result.finished = true;
            result.playerWon = state == GameState::Win;
            if (PointBoard* board = PointBoard::Instance())
                if (const PointBoardEntry* winner = board->GetWinner())
                    if (const CharactorData_SO* d = winner->BoardData())
                        result.winner = d->playerName.Value();
            break;
        }
    }
    if (manager != nullptr) {
        // The manager and its map belong to the scene, so they are read before ResetRun takes it
        // down.
        result.matchSeconds = manager->matchTime;
        if (MapPrefab* map = manager->curMap.Get()) result.mapIndex = map->index;
    }
    // A match given up at the time limit is not booked in the profile.
    if (result.finished) User::Instance().WinRate(result.playerWon);

    for (const Tracked& t : watch.frogs) {
        SimFrogResult r = t.last;
        // The first setup is not a death, and each later one means a life was lost before it.
        // Three setups with the frog dead at the end give 2 + 1 = 3 deaths.
        r.deaths = (t.setups - 1) + (t.deadNow ? 1 : 0);
        result.board.push_back(r);
        result.kills += r.kills;
    }
    // Stable, so frogs with equal points stay in the order they were first set up and a repeated
    // run lists them alike.
    std::stable_sort(
        result.board.begin(), result.board.end(),
        [](const SimFrogResult& a, const SimFrogResult& b) { return a.point > b.point; });
    result.foodsEaten = watch.foodsEaten;
    result.bossesSpawned = watch.bossesSpawned;
    result.specialFoodsEaten = watch.specialFoodsEaten;

    MapPrefab::setupFrog = nullptr;
    ResetRun();
    result.wallMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart)
            .count();
    return result;
}

std::string SimMatchResult::ToJson(bool withWallTime) const {
    // The ordered type keeps keys in the order they are added, so lines of different runs can be
    // compared as text.
    nlohmann::ordered_json j;
    j["seed"] = seed;
    j["map"] = mapIndex;
    j["winner"] = winner;
    j["playerWon"] = playerWon;
    j["finished"] = finished;
    j["matchSeconds"] = std::round(matchSeconds * 1000.0) / 1000.0;
    // Wall time differs between runs of the same seed, so leaving it out lets two results be
    // compared exactly. It is rounded to a tenth of a millisecond, the match clock to a thousandth
    // of a second.
    if (withWallTime) j["wallMs"] = std::round(wallMilliseconds * 10.0) / 10.0;
    nlohmann::ordered_json board = nlohmann::ordered_json::array();
    // The local array hides the member of the same name, hence this->board.
    for (const SimFrogResult& r : this->board)
        board.push_back({{"name", r.name},
                         {"frogID", static_cast<int>(r.frogID)},
                         {"weaponID", static_cast<int>(r.weaponID)},
                         {"point", r.point},
                         {"kills", r.kills},
                         {"deaths", r.deaths},
                         {"isPlayer", r.isPlayer},
                         {"isBoss", r.isBoss}});
    j["board"] = std::move(board);
    j["totals"] = {{"foodsEaten", foodsEaten},
                   {"kills", kills},
                   {"bossesSpawned", bossesSpawned},
                   {"specialFoodsEaten", specialFoodsEaten}};
    return j.dump();
}

std::string SimMatchResult::Summary() const {
    char line[256];
    // snprintf stops at the size of the buffer, so a very long winner name shortens the line
    // instead of running past it.
    std::snprintf(line, sizeof line,
                  "seed %llu  map %d  %s  winner %s  %.1f s of match in %.0f ms  foods %d  "
                  "kills %d  bosses %d  specials %d",
                  static_cast<unsigned long long>(seed), mapIndex,
                  finished ? (playerWon ? "WIN " : "LOSE") : "UNFINISHED", winner.c_str(),
                  matchSeconds, wallMilliseconds, foodsEaten, kills, bossesSpawned,
                  specialFoodsEaten);
    std::string out = line;
    for (const SimFrogResult& r : board) {
        // The buffer can be reused because out already holds a copy of the first line. Names under
        // 20 bytes are padded to line up; longer ones push the columns to the right.
        std::snprintf(line, sizeof line, "\n  %-20s %6d pts  %2d kills  %2d deaths%s%s",
                      r.name.c_str(), r.point, r.kills, r.deaths, r.isPlayer ? "  (you)" : "",
                      r.isBoss ? "  (boss)" : "");
        out += line;
    }
    return out;
}

}  // namespace game
