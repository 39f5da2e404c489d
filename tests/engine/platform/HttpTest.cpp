/*
 * Starts requests through the static Http client against small servers run inside the test
 * process, and checks redirects and shutdown. A request runs in the background and its callback is
 * delivered only when the client is pumped or drained, so GetAndWait pairs each Get with a Drain.
 * The redirect rule is tested on plain strings first, then through real hops between servers.
 */
#include "engine/platform/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "ui/LocalHttpServer.h"

namespace engine {
namespace {

using game::testing::LocalHttpServer;

// The callback writes to a local by reference, so it has to run before this returns, which Drain
// sees to. If it never ran, the caller gets a default HttpResult.
HttpResult GetAndWait(const std::string& url) {
    std::optional<HttpResult> result;
    Http::Get({url, 2.0, 1024}, [&](const HttpResult& r) { result = r; });
    Http::Drain();
    return result.value_or(HttpResult{});
}

TEST(HttpRedirect, NeverLeavesHttpsForPlainHttpNorWebSchemesForOthers) {
    const struct {
        const char* from;
        const char* to;
        bool allowed;
    } cases[] = {
        {"https://geo.example/json", "http://geo.example/json", false},
        {"HTTPS://geo.example/json", "Http://geo.example/json", false},
        {"https://geo.example/json", "https://other.example/json", true},
        {"http://geo.example/json", "https://geo.example/json", true},
        {"http://geo.example/json", "http://other.example/json", true},
        {"http://geo.example/json", "file:///etc/passwd", false},
        {"https://geo.example/json", "ftp://geo.example/json", false},
        {"https://geo.example/json", "geo.example/json", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Http::RedirectAllowed(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
}

TEST(HttpRedirect, IsFollowedAFewTimesAndOnlyToTheWeb) {
    LocalHttpServer target, hop, loop, elsewhere;
    ASSERT_TRUE(target.ok() && hop.ok() && loop.ok() && elsewhere.ok());
    target.Answer(R"({"country": "fr"})");
    hop.Redirect(target.Url());
    HttpResult r = GetAndWait(hop.Url());
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, R"({"country": "fr"})");

    // A server that redirects to itself would go on for ever without a limit on hops.
    loop.Redirect(loop.Url());
    r = GetAndWait(loop.Url());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("redirects"), std::string::npos) << r.error;
    EXPECT_EQ(loop.requests(), 4);  // the request and three redirects

    elsewhere.Redirect("file:///etc/passwd");
    r = GetAndWait(elsewhere.Url());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("refused the redirect"), std::string::npos) << r.error;
    EXPECT_TRUE(r.body.empty());
}

TEST(HttpShutdown, CancelsARequestInFlightAndJoinsItsWorker) {
    LocalHttpServer slow;
    ASSERT_TRUE(slow.ok());
    slow.Answer("{}", std::chrono::milliseconds(4000));
    bool called = false;
    // The answer is held back for 4 s, so a shutdown that merely waited for it would break the 2 s
    // bound below. Waiting for the server to count the request makes sure it is in flight.
    Http::Get({slow.Url(), 5.0, 1024}, [&](const HttpResult&) { called = true; });
    while (slow.requests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto start = std::chrono::steady_clock::now();
    Http::Shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
    EXPECT_EQ(Http::Pending(), 0);
    // A result still queued would be delivered here, after the run that asked for it has ended.
    Http::Pump();
    EXPECT_FALSE(called) << "a callback of the run that ended";

    // The client still works afterwards.
    LocalHttpServer quick;
    quick.Answer("{}");
    EXPECT_TRUE(GetAndWait(quick.Url()).ok);
}

}  // namespace
}  // namespace engine
