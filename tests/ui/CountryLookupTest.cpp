/*
 * Tests how the player's country is found: first the parsing of an answer into a two-letter code,
 * then the whole lookup against a local HTTP server. The fixture gives each test a fresh engine,
 * profile and FlagManager over a temporary folder. GetMyCountryFlag starts a lookup, frames driven
 * by hand carry it on, and a callback receives the flag. The tests then compare that flag, the
 * code kept in User and the number of requests the server saw.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Http.h"
#include "engine/platform/Storage.h"
#include "game/profile/User.h"
#include "game/ui/CountryInfo.h"
#include "game/ui/FlagManager.h"
#include "ui/LocalHttpServer.h"

namespace game::testing {
namespace {

// An empty string stands for a refused answer. A valid code comes back in lower case, so "FR"
// gives "fr", while a wrong length, a digit, a path, a number, another key or text that is not a
// JSON object gives "".
TEST(CountryInfo, OnlyATwoLetterCountryPasses) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"country": "FR"})", "fr"},      {R"({"country": "de", "city": "Bonn"})", "de"},
        {R"({"country": "../../etc"})", ""}, {R"({"country": ".."})", ""},
        {R"({"country": "u1"})", ""},        {R"({"country": "USA"})", ""},
        {R"({"country": ""})", ""},          {R"({"country": 12})", ""},
        {R"({"countryCode": "FR"})", ""},    {R"(["fr"])", ""},
        {"<html>busy</html>", ""},           {"", ""},
    };
    for (auto [answer, code] : cases)
        EXPECT_EQ(CountryInfo::ParseCountryCode(answer), code) << answer;
}

class CountryLookup : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/pb-country-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        engine::Storage::SetDataDirOverride(dir_.string());
        engine::Engine::Reset();
        User::ResetInstance();
        // This flag is static and outlives the fixture. One test turns it off, so it is set here
        // and again in TearDown.
        FlagManager::networkAvailable = true;
        flags = engine::GameObject::Create("Flags")->AddComponent<FlagManager>();
        flags->Init();
        // Short enough to keep the tests quick, yet longer than the 150 ms delay that one of them
        // expects to survive.
        flags->lookupTimeoutSeconds = 0.5;
    }
    void TearDown() override {
        engine::Http::Drain();
        engine::Engine::Reset();
        User::ResetInstance();
        FlagManager::networkAvailable = true;
        engine::Storage::SetDataDirOverride("");
        std::filesystem::remove_all(dir_);
    }

    // Asks for the player's flag and runs frames until the lookup is over; the frames
    // never wait on the network (each one returns at once).
    std::optional<std::string> Lookup() {
        std::optional<std::string> flag;
        // The callback writes to a local of this method, so its reference is good only until
        // Lookup returns. The optional stays empty if the callback never runs.
        flags->GetMyCountryFlag([&](const std::string& f) { flag = f; });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            const auto before = std::chrono::steady_clock::now();
            engine::Engine::HeadlessFrame();
            // The 200 ms limit lies below the 500 ms lookup timeout, so a frame that sat out the
            // whole timeout would fail here.
            EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(200))
                << "a frame waited on the service";
            // With no request pending, one more frame is needed before the result can be read. The
            // five-second limit above only keeps a stuck request from hanging the test.
            if (engine::Http::Pending() == 0) {
                engine::Engine::HeadlessFrame();  // the routine resumes
                break;
            }
        }
        return flag;
    }

    std::filesystem::path dir_;
    FlagManager* flags = nullptr;
};

TEST_F(CountryLookup, AGoodAnswerIsStoredInLowerCaseAndItsFlagHandedOver) {
    LocalHttpServer server;
    ASSERT_TRUE(server.ok());
    server.Answer(R"({"status": "success", "country": "FR"})");
    flags->url = server.Url();
    engine::LogCapture log;
    const std::optional<std::string> flag = Lookup();
    EXPECT_EQ(User::Instance().CountryCode(), "fr");
    ASSERT_TRUE(flag.has_value());
    EXPECT_EQ(*flag, flags->GetCountryFlag("fr"));
    EXPECT_TRUE(log.Contains("GetCountryCode START"));
    EXPECT_TRUE(log.Contains("GetCountryCode DONE: fr"));
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(CountryLookup, BadAnswersCountAsNoAnswer) {
    const char* answers[] = {"not json at all", R"({"country": "../../etc"})",
                             R"({"country": "Fr1"})", R"({"ip": "10.0.0.1"})"};
    // Each answer gets its own server, so the request count starts from zero. The code staying
    // empty matters for the next round too, since a stored country would stop the request.
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        LocalHttpServer server;
        ASSERT_TRUE(server.ok());
        server.Answer(answer);
        flags->url = server.Url();
        const std::optional<std::string> flag = Lookup();
        EXPECT_FALSE(flag.has_value()) << "no callback without a country";
        EXPECT_EQ(User::Instance().CountryCode(), "");
        EXPECT_EQ(server.requests(), 1);
    }
}

TEST_F(CountryLookup, ASlowServerTimesOutWithoutBlockingAFrame) {
    LocalHttpServer server;
    ASSERT_TRUE(server.ok());
    server.Answer(R"({"country": "de"})", std::chrono::milliseconds(3000));
    flags->url = server.Url();
    const auto start = std::chrono::steady_clock::now();
    const std::optional<std::string> flag = Lookup();
    // The answer is due after 3000 ms and the timeout after 500 ms. Ending below 2500 ms shows
    // that the lookup gave up and did not wait for the server.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
    EXPECT_FALSE(flag.has_value());
    EXPECT_EQ(User::Instance().CountryCode(), "");
}

TEST_F(CountryLookup, AStoredCountryOrNoAddressSendsNothing) {
    LocalHttpServer server;
    ASSERT_TRUE(server.ok());
    server.Answer(R"({"country": "de"})");
    flags->url = server.Url();
    User::Instance().SetCountryCode("it");
    const std::optional<std::string> flag = Lookup();
    ASSERT_TRUE(flag.has_value());
    EXPECT_EQ(*flag, flags->GetCountryFlag("it"));
    EXPECT_EQ(User::Instance().CountryCode(), "it");

    // The stored country has to be cleared first, or it would answer the lookup and hide the
    // effect of the missing address.
    User::Instance().SetCountryCode("");
    flags->url.clear();
    EXPECT_FALSE(Lookup().has_value());
    FlagManager::networkAvailable = false;
    flags->url = server.Url();
    EXPECT_FALSE(Lookup().has_value());
    // One count covers the three lookups: a stored country, an empty address and no network.
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(CountryLookup, AProfileReplacedWhileTheAnswerIsAwaitedGetsTheCountry) {
    LocalHttpServer server;
    ASSERT_TRUE(server.ok());
    server.Answer(R"({"country": "FR"})", std::chrono::milliseconds(150));
    flags->url = server.Url();
    std::optional<std::string> flag;
    flags->GetMyCountryFlag([&](const std::string& f) { flag = f; });
    // One frame runs on the old profile, so the lookup is under way before that profile is
    // replaced.
    engine::Engine::HeadlessFrame();
    // A new run between frames: the profile the lookup started with is gone.
    User::ResetInstance();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (engine::Http::Pending() > 0 && std::chrono::steady_clock::now() < until)
        engine::Engine::HeadlessFrame();
    engine::Engine::HeadlessFrame();
    // Instance() is asked again after the reset, so this reads the new profile and not the one the
    // lookup began with.
    EXPECT_EQ(User::Instance().CountryCode(), "fr");
    ASSERT_TRUE(flag.has_value());
    EXPECT_EQ(*flag, flags->GetCountryFlag("fr"));
}

}  // namespace
}  // namespace game::testing
