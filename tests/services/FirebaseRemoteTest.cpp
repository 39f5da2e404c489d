/*
 * Checks how FirebaseRemote fetches its settings and what its getters answer before, after and
 * without a successful fetch. The address is either a local JSON file or a small HTTP server
 * inside the test. FetchDone says that a fetch is over, IsInit that it succeeded, so tests wait
 * for the first and judge by the second. LogCapture objects are created before the fetch, so that
 * they see its messages.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "game/services/FirebaseRemote.h"
#include "services/ServicesFixture.h"
#include "ui/LocalHttpServer.h"

namespace game::testing {
namespace {

using std::chrono::milliseconds;

class RemoteFetch : public ServicesFixture {
  protected:
    // Fetches and runs frames until the fetch is over (or 3 s of wall time went by).
    void FetchAndWait(FirebaseRemote& remote) {
        // The fetch needs both frames and real time: Frames() advances the headless engine, and
        // the 5 ms sleep lets a request make progress. After 3 s the helper returns without
        // failing, so callers check FetchDone themselves.
        remote.FetchDataAsync();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!remote.FetchDone && std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(milliseconds(5));
        }
    }
};

TEST_F(RemoteFetch, GettersAnswerFallbacksUntilAFetchSucceeded) {
    FirebaseRemote remote;
    EXPECT_EQ(remote.GetTimeShowInter(), 30);
    EXPECT_TRUE(remote.isShowAOA());
    EXPECT_EQ(remote.GetBannerHeight(), 140.0f);

    // A fetch without a server value reads the registered defaults.
    const std::string file = Path("remote.json");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the fetch reads it.
    std::ofstream(file) << R"({"unrelated": 5})";
    remote.Service().SetAddress(file);
    FetchAndWait(remote);
    ASSERT_TRUE(remote.FetchDone);
    // The fetch counts as a success although the file has no key that the getters ask for.
    EXPECT_TRUE(remote.IsInit);
    EXPECT_EQ(remote.GetTimeShowInter(), 30);
    EXPECT_TRUE(remote.isShowAOA());
    // Unregistered keys without a value fall back.
    EXPECT_EQ(remote.GetTimeFirstInter(), 0.0f);
    EXPECT_EQ(remote.GetBannerHeight(), 140.0f);
}

TEST_F(RemoteFetch, NoAddressFailsCleanlyAndFallbacksHold) {
    FirebaseRemote remote;
    engine::LogCapture log;
    FetchAndWait(remote);
    // A failed fetch is over as well, so a loop waiting on FetchDone ends here too.
    EXPECT_TRUE(remote.FetchDone);
    EXPECT_FALSE(remote.IsInit);
    EXPECT_TRUE(log.Contains("Fetch failed for unknown reason"));
    EXPECT_EQ(remote.GetTimeShowInter(), 30);
}

// One server answer and the state expected after it. The body is a std::string because one case
// builds its text at run time; logLine need only occur somewhere in the log.
struct ServerCase {
    const char* name;
    std::string body;
    int status;
    int delayMs;
    bool init;
    int timeShowInter;  // what the getter answers afterwards
    bool showAoa;
    const char* logLine;
};

class RemoteServer : public RemoteFetch, public ::testing::WithParamInterface<ServerCase> {};

TEST_P(RemoteServer, AnswersSetTheValuesOrLeaveTheFallbacks) {
    const ServerCase& c = GetParam();
    LocalHttpServer server;
    ASSERT_TRUE(server.ok());
    server.Answer(c.body, milliseconds(c.delayMs), c.status);
    FirebaseRemote remote;
    remote.Service().SetAddress(server.Url());
    // The 0.4 s timeout lies below the 1.5 s delay of the Slow case, and both lie below the 3 s
    // limit of FetchAndWait().
    remote.Service().SetTimeout(0.4);
    engine::LogCapture log;
    FetchAndWait(remote);
    EXPECT_TRUE(remote.FetchDone);
    EXPECT_EQ(remote.IsInit, c.init);
    EXPECT_EQ(remote.GetTimeShowInter(), c.timeShowInter);
    EXPECT_EQ(remote.isShowAOA(), c.showAoa);
    EXPECT_TRUE(log.Contains(c.logLine)) << log.Text();
    // One request even after a failure: a fetch doesn't retry by itself.
    EXPECT_EQ(server.requests(), 1);
}

// Where init is false, the getters must still answer 30 and true. UnreadableValueFallsBack
// differs: the fetch succeeds and just the one value falls back. Huge is well-formed JSON with
// status 200, so its size of more than 200 KB is what makes it fail. The case names become test
// names, which GoogleTest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, RemoteServer,
    ::testing::Values(
        ServerCase{"Values", R"({"time_show_inter": 45, "isShowAOA": 0, "time_first_inter": 9})",
                   200, 0, true, 45, false, "Remote data loaded and ready"},
        // Remote values often come as texts; a yes/no key other than 1 reads as no.
        ServerCase{"TextsAndTwo", R"({"time_show_inter": "12", "isShowAOA": 2})", 200, 0, true, 12,
                   false, "Fetch completed successfully!"},
        ServerCase{"UnreadableValueFallsBack", R"({"time_show_inter": "soon"})", 200, 0, true, 30,
                   true, "Remote data loaded"},
        ServerCase{"Throttled", R"({"retry_after": 120})", 429, 0, false, 30, true,
                   "Fetch throttled until 120"},
        ServerCase{"Malformed", "{\"time_show_inter\": 4", 200, 0, false, 30, true,
                   "Fetch failed for unknown reason"},
        ServerCase{"NotAnObject", "[1, 2]", 200, 0, false, 30, true, "not a JSON object"},
        ServerCase{"Huge", "{\"pad\": \"" + std::string(200 * 1024, 'x') + "\"}", 200, 0, false, 30,
                   true, "Fetch failed for unknown reason"},
        ServerCase{"Slow", R"({"time_show_inter": 5})", 200, 1500, false, 30, true,
                   "Fetch encountered an error."},
        ServerCase{"ServerError", "oops", 500, 0, false, 30, true, "Fetch failed"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace game::testing
