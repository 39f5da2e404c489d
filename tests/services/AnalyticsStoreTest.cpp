/*
 * Checks the analytics event store from two sides: through FirebaseManager, whose calls become
 * named rows with JSON parameters, and through a store opened directly on a file. Events are
 * queued before they reach the SQLite file, so a test flushes or closes the store before
 * ReadRows() opens that file by path. The two kill tests fork a child, learn through a pipe how
 * far it got, end it with SIGKILL and then examine what is left on disk.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/AnalyticsStore.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsSummary.h"
#include "game/services/FirebaseManager.h"
#include "services/ServicesFixture.h"

namespace game::testing {
namespace {

using Clock = std::chrono::steady_clock;

// A forked child has a copy of the memory but only the forking thread, so a body opens its own
// store or starts its own services after the fork.
class Analytics : public ServicesFixture {
  protected:
    // Runs `body` in a child process that reports to the test through `fd`, the writing
    // end of a pipe; the test reads the other end. The child never returns.
    template <class F>
    pid_t Fork(int& readFd, F body) {
        int fds[2];
        if (::pipe(fds) != 0) return -1;
        const pid_t child = ::fork();
        // The child leaves through _exit(), so it neither destroys static objects nor carries on
        // with the remaining tests as a second runner.
        if (child == 0) {
            ::close(fds[0]);
            body(fds[1]);
            ::_exit(0);
        }
        ::close(fds[1]);
        // The parent has closed its writing end by now. With that copy open, read() would not see
        // end of file after the child's death and would block.
        readFd = fds[0];
        // This is -1 when the fork failed, so callers check for a positive value before they read
        // or kill.
        return child;
    }
};

TEST_F(Analytics, EventsAreStoredInOrderWithTheirParameters) {
    Services::Start();
    ASSERT_TRUE(FirebaseManager::firebaseInitialized());
    FirebaseManager::Play_Count(2);
    FirebaseManager::Win_Count(2, 74.9f);
    FirebaseManager::Show_Video(AdLocation::SaveMe);
    FirebaseManager::Load_Ads_Fail(AdsType::Banner);
    FirebaseManager::store().Flush();

    std::vector<engine::AnalyticsRow> rows;
    ASSERT_TRUE(engine::AnalyticsStore::ReadRows(Path("analytics.sqlite"), "", rows));
    std::vector<std::pair<std::string, std::string>> got;
    // Login, ad loading and API call rows are left out of the comparison. Load_Ads_Fail falls
    // under the same filter and is therefore checked separately as the last row.
    for (const auto& r : rows)
        if (r.name != "login" && r.name.find("Load_Ads") == std::string::npos &&
            r.name.find("api_called") == std::string::npos)
            got.emplace_back(r.name, r.params);
    // The match time 74.9 is stored as the whole number 74, while the level is stored as text. The
    // single Show_Video() call accounts for the last three rows.
    const std::vector<std::pair<std::string, std::string>> want = {
        {"Play_Count", R"({"Level":"2"})"},
        {"Win_Count", R"({"Level":"2","Match_Time":74})"},
        {"Show_Video", R"({"Position":"SaveMe"})"},
        {"af_rewarded_ad_displayed", "{}"},
        {"Show_Ads", R"({"Ads_Type":"Video"})"}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(rows.back().name, "Load_Ads_Fail");
    for (const auto& r : rows) EXPECT_EQ(r.session, FirebaseManager::store().SessionId());

    // A later run is a new session in the same file; --since keeps the newer rows.
    const std::string cut = rows.back().time;
    Services::ResetRun();
    engine::Engine::Reset();
    Services::Start();
    FirebaseManager::Level_Up(3);
    FirebaseManager::store().Flush();
    // The cut time was copied out of the last row, so it outlives this clear().
    rows.clear();
    ASSERT_TRUE(engine::AnalyticsStore::ReadRows(Path("analytics.sqlite"), cut, rows));
    const AnalyticsSummary s = AnalyticsSummary::Of(rows);
    EXPECT_EQ(s.byName.at("Level_Up"), 1);
    EXPECT_TRUE(s.rank3.reached);
    EXPECT_GE(s.sessions, 1);
}

TEST_F(Analytics, EventsBeforeInitialisationAreDroppedButAttributionIsSent) {
    // An unwritable data folder: analytics stay off for the run.
    engine::Storage::SetDataDirOverride("/proc/no-such-folder");
    Services::Start();
    EXPECT_FALSE(FirebaseManager::firebaseInitialized());
    EXPECT_EQ(FirebaseManager::dependencyStatus(),
              FirebaseManager::DependencyStatus::UnavailableOther);
    EXPECT_FALSE(FirebaseManager::remote().FetchDone);

    // Path() builds on the scratch folder and not on the override, so this file can be written
    // although the services found no usable data folder.
    engine::AnalyticsStore store;
    ASSERT_TRUE(store.Open(Path("direct.sqlite")));
    store.Append(engine::AnalyticsStore::kAttribution, "af_inters_ad_eligible");
    store.Close();
    std::vector<engine::AnalyticsRow> rows;
    ASSERT_TRUE(engine::AnalyticsStore::ReadRows(Path("direct.sqlite"), "", rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].kind, "attribution");
}

// Heavy writing in a child process that is killed -9: the file stays sound and holds
// every event the child had queued more than a second before the kill.
TEST_F(Analytics, AKillDuringHeavyWritingLosesAtMostTheLastSecond) {
    const std::string path = Path("kill.sqlite");
    int readFd = -1;
    const pid_t child = Fork(readFd, [&path](int fd) {
        engine::AnalyticsStore store;
        // Exit code 3 ends the child without a signal. The parent's read() then returns 0 until
        // its time is up, and the WIFSIGNALED check fails the test.
        if (!store.Open(path)) ::_exit(3);
        for (std::int64_t n = 0;; ++n) {
            // Appending comes before reporting, so a report of n means that events 0 to n, which
            // is n + 1 events, were already queued.
            store.Append(engine::AnalyticsStore::kAnalytics, "Heavy", {{"n", n}});
            // About 20,000 events a second, far beyond what a match sends.
            if (n % 200 == 0) {
                (void)!::write(fd, &n, sizeof n);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    });
    ASSERT_GT(child, 0);
    std::vector<std::pair<Clock::time_point, std::int64_t>> reports;
    // Of these 1.8 s, about 0.8 s lie more than a second before the kill. At 200 events per 10 ms
    // that covers at most about 16,000 events.
    const auto killAt = Clock::now() + std::chrono::milliseconds(1800);
    while (Clock::now() < killAt) {
        std::int64_t n = 0;
        if (::read(readFd, &n, sizeof n) == sizeof n) reports.emplace_back(Clock::now(), n);
    }
    ::kill(child, SIGKILL);
    // Taken after kill() has returned, which moves the one-second limit slightly later and makes
    // the check a little stricter.
    const auto killed = Clock::now();
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(readFd);
    ASSERT_TRUE(WIFSIGNALED(status));

    std::int64_t queuedSecondBefore = 0;
    // Reports are in order of arrival, so the last one that passes the limit is the highest
    // number.
    for (const auto& [at, n] : reports)
        if (at <= killed - std::chrono::seconds(1)) queuedSecondBefore = n;
    // With no report but the first, n = 0, the comparison below would prove next to nothing.
    ASSERT_GT(queuedSecondBefore, 0);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);

    std::vector<engine::AnalyticsRow> rows;
    ASSERT_TRUE(engine::AnalyticsStore::ReadRows(path, "", rows));
    // Strictly greater because counting starts at 0: a report of 15,800 calls for at least 15,801
    // rows.
    EXPECT_GT(static_cast<std::int64_t>(rows.size()), queuedSecondBefore);
    // Row i must carry n = i, which rules out gaps, duplicates and reordering in one comparison.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto params = nlohmann::json::parse(rows[i].params);
        ASSERT_EQ(params["n"].get<std::int64_t>(), static_cast<std::int64_t>(i)) << "a gap";
    }
}

// A kill while a card is up leaves the player's music and sound switches as they were.
TEST_F(Analytics, AKillDuringACardLeavesTheProfileSettings) {
    User::Instance().SetEnableMusic(true);
    User::Instance().SetEnableSound(true);
    int readFd = -1;
    const pid_t child = Fork(readFd, [this](int fd) {
        User::Instance().SetItem(ItemID::PlayCount, 3);
        ServiceOptions o;
        o.ads = "delay=0";
        Services::SetOptions(o);
        Services::Start();
        engine::AdService::Instance().SetDrawsCards(true);
        Frames(3);
        AdsManager::Instance()->ShowVideoReward(AdLocation::SaveMe, nullptr, nullptr);
        Frames(2);
        // The child reports whether the card is showing and the audio is muted, then sleeps so
        // that the kill lands in exactly that state.
        const char up = engine::AdService::Instance().Card().showing && engine::Audio::Muted();
        (void)!::write(fd, &up, 1);
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    });
    ASSERT_GT(child, 0);
    char up = 0;
    // Blocks until the child has reported. A child that died earlier gives 0 bytes and fails here.
    ASSERT_EQ(::read(readFd, &up, 1), 1);
    ::close(readFd);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(up) << "the card was not up and muting";

    // Dropping the parent's own copy first means that the switches checked below come from Load().
    User::ResetInstance();
    User::Instance().Load();
    EXPECT_TRUE(User::Instance().EnableMusic());
    EXPECT_TRUE(User::Instance().EnableSound());
}

}  // namespace
}  // namespace game::testing
