/*
 * Draws the debug window's sections afresh each frame from the live game and service objects; Draw
 * calls one method for each section that is unfolded. Two sections also act: DrawOptions calls the
 * options' methods, and DrawAds may hand new settings to the ad service. RecordFrame feeds a ring
 * of frame times that DrawFrames unrolls. The match and the ad managers are looked up again on
 * each draw, and a notice or nothing stands in while they are absent.
 */
#include "frontend/debug/DebugPanelView.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/AdService.h"
#include "engine/platform/AnalyticsStore.h"
#include "engine/platform/ServiceClock.h"
#include "game/bots/EnemyController.h"
#include "game/bots/FrogTask.h"
#include "game/characters/BaseCharactorModule.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/CharactorState.h"
#include "game/characters/MainCharactor.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/GameManager.h"
#include "game/match/GameState.h"
#include "game/services/AdsManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/DebugOptions.h"
#include "game/services/FirebaseManager.h"

namespace frontend {
namespace {

const char* YesNo(bool v) {
    return v ? "yes" : "no";
}

// A number field that goes through the options' setter, so the change is announced.
void NumberField(const char* label, int current, void (game::DebugOptions::*set)(int),
                 game::DebugOptions& options) {
    // InputInt edits the copy v, and the setter runs only in a frame where the number was edited;
    // the field itself is never written here.
    int v = current;
    if (ImGui::InputInt(label, &v)) (options.*set)(v);
}

// The root keeps no state of its own while its modules run theirs: what the frog is doing
// is the most telling of its modules' states (dying before attacking before moving ...).
std::string StateOf(const game::MainCharactor& frog) {
    using S = game::CharactorState;
    static constexpr S kTelling[] = {S::Die,          S::DieTut,    S::Win,  S::Lose,
                                     S::Attack,       S::ComboKill, S::Jump, S::FastMove,
                                     S::Shield_Start, S::Collect,   S::Move};
    // The root's own state joins those of its modules, and the first entry of kTelling found among
    // them wins: an idle root with modules in Move and Attack gives Attack. A state absent from
    // kTelling ends as Idle.
    std::vector<S> states{frog.GetState()};
    for (const game::BaseCharactorModule* m : frog.subMachines)
        if (m != nullptr) states.push_back(m->GetState());
    for (S telling : kTelling)
        if (std::find(states.begin(), states.end(), telling) != states.end())
            return game::ToString(telling);
    return "Idle";
}

}  // namespace

void DebugPanelView::RecordFrame(double milliseconds) {
    // next_ is the slot to write and, once the ring is full, also the oldest time, which is
    // overwritten. count_ stops at kFrames, so DrawFrames never reads a slot not yet written.
    frames_[next_] = static_cast<float>(milliseconds);
    next_ = (next_ + 1) % kFrames;
    count_ = std::min(count_ + 1, kFrames);
}

void DebugPanelView::Draw() {
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(430, 940), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.88f);
    // A collapsed window gives false, yet End must still be called for every Begin.
    if (!ImGui::Begin("Debug (F1)")) {
        ImGui::End();
        return;
    }
    if (ImGui::CollapsingHeader("Options", ImGuiTreeNodeFlags_DefaultOpen)) DrawOptions();
    if (ImGui::CollapsingHeader("Match", ImGuiTreeNodeFlags_DefaultOpen)) DrawMatch();
    if (ImGui::CollapsingHeader("Advertising", ImGuiTreeNodeFlags_DefaultOpen)) DrawAds();
    if (ImGui::CollapsingHeader("Analytics", ImGuiTreeNodeFlags_DefaultOpen)) DrawAnalytics();
    if (ImGui::CollapsingHeader("Frame times", ImGuiTreeNodeFlags_DefaultOpen)) DrawFrames();
    ImGui::End();
}

void DebugPanelView::DrawOptions() {
    if (options_ == nullptr) {
        ImGui::TextDisabled("no options registered");
        return;
    }
    game::DebugOptions& o = *options_;
    // Must be matched by the PopItemWidth at the end, so no return may come between them.
    ImGui::PushItemWidth(140);
    if (ImGui::Button("UnlockAll")) o.UnlockAll();
    NumberField("value", o.value, &game::DebugOptions::SetValue, o);
    ImGui::SameLine();
    if (ImGui::Button("Medal")) o.Medal();
    if (ImGui::Button("NeverDie")) o.NeverDie();
    ImGui::SameLine();
    ImGui::Text("never die: %s", game::GameManager::neverDie ? "ON" : "off");
    NumberField("Map", o.Map, &game::DebugOptions::SetMap, o);
    ImGui::SameLine();
    if (ImGui::Button("SelectMap")) o.SelectMap();
    NumberField("Rank", o.Rank, &game::DebugOptions::SetRank, o);
    ImGui::SameLine();
    if (ImGui::Button("PlayerRank")) o.PlayerRank();
    NumberField("WinCount", o.WinCount, &game::DebugOptions::SetWinCountField, o);
    ImGui::SameLine();
    if (ImGui::Button("SetWinCount")) o.SetWinCount();
    if (ImGui::Button("WinGame")) o.WinGame();
    ImGui::SameLine();
    if (ImGui::Button("LoseGame")) o.LoseGame();
    ImGui::SameLine();
    if (ImGui::Button("HideUI")) o.HideUI();
    ImGui::PopItemWidth();
}

void DebugPanelView::DrawMatch() {
    const game::GameManager* match = game::GameManager::Instance();
    if (match == nullptr) {
        ImGui::TextDisabled("no match is running");
        return;
    }
    ImGui::Text("state %s   time %.1f / %.0f s", game::ToString(match->gameState()),
                static_cast<double>(match->matchTime),
                static_cast<double>(match->playingTime.Value()));
    struct Row {
        std::string name;
        std::string state;
        int points;
        int level;  // -1: the player
        const char* task;
    };
    std::vector<Row> rows;
    for (game::MainCharactor* frog : game::ILiveContent::GetAll<game::MainCharactor>()) {
        if (frog == nullptr || frog->data == nullptr) continue;
        Row r;
        r.name = frog->data->playerName.Value();
        r.state = StateOf(*frog);
        r.points = frog->data->point.Value();
        // -1 stays for a frog without an EnemyController, and the table then prints "player"
        // instead of a level.
        r.level = -1;
        r.task = "";
        if (const game::EnemyController* brain = frog->GetModule<game::EnemyController>()) {
            r.level = brain->Level();
            // The row keeps only the pointer, so the text ToString gives must outlast the table.
            // Without a task the cell stays empty.
            if (const game::FrogTask* task = brain->CurrentTask())
                r.task = game::ToString(task->data.state);
        }
        rows.push_back(std::move(r));
    }
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return a.points > b.points; });
    const ImGuiTableFlags flags =
        ImGuiTableFlags_RowBg | ImGuiTableFlags_Borders | ImGuiTableFlags_SizingStretchProp;
    // Unlike End, EndTable may be called only when BeginTable gave true, hence the plain return.
    if (!ImGui::BeginTable("frogs", 5, flags)) return;
    for (const char* h : {"frog", "state", "points", "bot", "task"}) ImGui::TableSetupColumn(h);
    ImGui::TableHeadersRow();
    for (const Row& r : rows) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(r.name.c_str());
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(r.state.c_str());
        ImGui::TableNextColumn();
        ImGui::Text("%d", r.points);
        ImGui::TableNextColumn();
        if (r.level < 0)
            ImGui::TextUnformatted("player");
        else
            ImGui::Text("level %d", r.level);
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(r.task);
    }
    ImGui::EndTable();
}

void DebugPanelView::DrawAds() {
    engine::AdService& service = engine::AdService::Instance();
    const double now = engine::ServiceClock::Now();
    ImGui::Text("service %s, cards %s", service.IsInitialized() ? "ready" : "starting",
                service.DrawsCards() ? "drawn" : "skipped");
    for (engine::AdKind kind :
         {engine::AdKind::Interstitial, engine::AdKind::Rewarded, engine::AdKind::AppOpen}) {
        const engine::AdService::Counts& c = service.CountsOf(kind);
        // Loaded is asked first, so a kind with an ad at hand shows as ready even if a load is
        // running.
        const char* unit = service.HasLoaded(kind)   ? "ready"
                           : service.IsLoading(kind) ? "loading"
                                                     : "empty";
        ImGui::BulletText("%s: %s; loads %d, failed %d, shown %d", engine::ToString(kind), unit,
                          c.loads, c.loadFailures, c.shows);
    }
    const engine::AdCard& card = service.Card();
    if (card.showing)
        ImGui::Text("card up: %s, %.1f s left%s", engine::ToString(card.kind), card.Remaining(now),
                    card.rewardGranted ? ", reward granted" : "");
    else
        ImGui::TextDisabled("no card up");

    // A working copy: the controls edit s, and Configure gets it whole, only in a frame where one
    // of them changed. The slider needs a float, so the rate goes through fill.
    engine::AdServiceSettings s = service.Settings();
    bool changed = false;
    float fill = static_cast<float>(s.fillRate);
    ImGui::PushItemWidth(140);
    if (ImGui::SliderFloat("fill rate", &fill, 0.0f, 1.0f)) {
        s.fillRate = fill;
        changed = true;
    }
    // |= always evaluates its right side, so the checkbox is drawn even in the frame the slider
    // moves; a short-circuiting || would skip it.
    changed |= ImGui::Checkbox("early close", &s.earlyClose);
    ImGui::SameLine();
    changed |= ImGui::Checkbox("display failure", &s.displayFailure);
    ImGui::PopItemWidth();
    if (changed) service.Configure(s);

    if (const game::AdsManager* ads = game::AdsManager::Instance()) {
        // A time already past would give a negative wait: next at 50 with now at 62 is -12, shown
        // as 0.
        ImGui::Text("interstitial cooldown %.0f s, next in %.1f s",
                    static_cast<double>(ads->interCooldown),
                    std::max(0.0, game::AdsManager::nextTimeShowInter - now));
        ImGui::Text("showing: interstitial %s, rewarded %s", YesNo(ads->isInterShowing),
                    YesNo(ads->isRewardShowing));
        ImGui::Text("retries: interstitial %d, rewarded %d", ads->retryAttemptInter,
                    ads->retryAttemptVideo);
    }
    if (const game::AppOpenAdManager* aoa = game::AppOpenAdManager::Instance())
        ImGui::Text("app-open: loaded %s, showing %s", YesNo(aoa->IsAdAvailable()),
                    YesNo(aoa->isShowingAd));
}

void DebugPanelView::DrawAnalytics() {
    const engine::AnalyticsStore& store = game::FirebaseManager::store();
    if (!store.IsOpen()) {
        ImGui::TextDisabled("analytics are off");
        return;
    }
    ImGui::Text("session %s", store.SessionId().c_str());
    const std::vector<engine::AnalyticsRow> rows = store.Recent();
    // Goes from the last row to the first. The clock is cut out only when the time has at least 19
    // characters, the length up to the seconds; a shorter one is printed whole.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        // "2026-12-25T15:30:07.123Z" -> "15:30:07"
        const std::string clock = it->time.size() >= 19 ? it->time.substr(11, 8) : it->time;
        ImGui::Text("%s %s%s %s", clock.c_str(), it->kind == "attribution" ? "* " : "",
                    it->name.c_str(), it->params == "{}" ? "" : it->params.c_str());
    }
}

void DebugPanelView::DrawFrames() {
    ImGui::Text("last %zu frames", count_);
    // Everything below needs at least one time: with none, sorted[0] would not exist and size() -
    // 1 would wrap.
    if (count_ == 0) return;
    std::vector<float> ordered;
    ordered.reserve(count_);
    // Unrolls the ring from oldest to newest. Adding kFrames first keeps the unsigned difference
    // from wrapping: with kFrames 8, next_ 2 and count_ 3 it reads slots 7, 0 and 1.
    for (std::size_t i = 0; i < count_; ++i)
        ordered.push_back(frames_[(next_ + kFrames - count_ + i) % kFrames]);
    std::vector<float> sorted = ordered;
    std::sort(sorted.begin(), sorted.end());
    // For an even count this is the upper of the two middle times, not their mean: of 4 it takes
    // index 2.
    const float median = sorted[sorted.size() / 2];
    // Rounds down to an index that is always in range: 200 times give 199 * 99 / 100 = 197, a
    // single time gives 0.
    const float p99 = sorted[(sorted.size() - 1) * 99 / 100];
    char overlay[64];
    std::snprintf(overlay, sizeof overlay, "median %.1f ms  p99 %.1f ms",
                  static_cast<double>(median), static_cast<double>(p99));
    // Plots the times in the order they came, not the sorted ones. The top is at least 33.3 ms, so
    // small jitter in a fast run stays small; a p99 of 40 ms raises it to 48.
    ImGui::PlotLines("##frames", ordered.data(), static_cast<int>(ordered.size()), 0, overlay, 0.0f,
                     std::max(33.3f, p99 * 1.2f), ImVec2(ImGui::GetContentRegionAvail().x, 70));
}

}  // namespace frontend
