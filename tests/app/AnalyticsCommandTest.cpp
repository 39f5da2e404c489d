// `pondbrawl analytics` over a data folder's stored events. The app folder builds only the
// executable, so the command's source is compiled into this suite directly.
#include "app/AnalyticsCommand.cpp"  // NOLINT: see above

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder and runs the command in-process through Run, which
// leaves the exit code as its result and the printed text in out_ and err_.
class AnalyticsCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X's, so the pattern must be a writable array.
        char pattern[] = "/tmp/pb-analytics-XXXXXX";
        dir_ = ::mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(dir_); }

    int Run(std::vector<std::string> args) {
        // The command's name takes the place of argv[0]. It goes in before any pointers are taken,
        // because inserting moves the strings that argv points into.
        args.insert(args.begin(), "analytics");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int rc = RunAnalyticsCommand(static_cast<int>(argv.size()), argv.data());
        // Both captures end before Run returns, so a failed check in the test prints normally.
        // Each run replaces the text of the previous one.
        out_ = ::testing::internal::GetCapturedStdout();
        err_ = ::testing::internal::GetCapturedStderr();
        return rc;
    }

    fs::path dir_;
    std::string out_, err_;
};

TEST_F(AnalyticsCommandTest, SummarisesTheStoredEventsAsJson) {
    {
        // The store is closed and its scope left before the command opens the same database.
        engine::AnalyticsStore store;
        ASSERT_TRUE(store.Open((dir_ / "analytics.sqlite").string()));
        store.Append(engine::AnalyticsStore::kAnalytics, "Play_Match", {{"Match", "0"}});
        store.Append(engine::AnalyticsStore::kAnalytics, "Click_Ads", {{"Ads_Type", "Video"}});
        store.Close();
    }
    ASSERT_EQ(Run({"--data-dir", dir_.string(), "--json"}), 0) << err_;
    const auto json = nlohmann::json::parse(out_);
    // Searching the dumped document finds the event name wherever the summary places it.
    EXPECT_NE(json.dump().find("Play_Match"), std::string::npos) << out_;
    // A time after every stored event keeps none of them.
    ASSERT_EQ(Run({"--data-dir", dir_.string(), "--since", "2999-01-01", "--json"}), 0);
    EXPECT_EQ(out_.find("Play_Match"), std::string::npos) << out_;
}

// A malformed command line exits with 2, while a well-formed one that finds no events exits with
// 1; each must also name its cause on stderr.
TEST_F(AnalyticsCommandTest, BadCommandLinesAndMissingEventsSayWhy) {
    const struct {
        std::vector<std::string> args;
        int rc;
        const char* says;
    } cases[] = {
        {{"--since", "yesterday"}, 2, "wants a UTC time"},
        {{"--data-dir", ""}, 2, "must not be empty"},
        {{"--data-dir"}, 2, "--data-dir"},
        {{"--bogus"}, 2, "--bogus"},
        {{"--data-dir", "/nonexistent/pb"}, 1, "no events yet"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args), c.rc) << c.says;
        EXPECT_NE(err_.find(c.says), std::string::npos) << err_;
    }
}

}  // namespace
