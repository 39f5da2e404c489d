// The checks every command's options go through.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// What the check says of `text`: empty when it passes.
std::string Verdict(const CLI::Validator& check, std::string text) {
    // A CLI11 validator returns its error message, or an empty string on success. Text is taken by
    // value, so a validator that rewrites its input changes only this copy.
    return check(text);
}

// Text that does not parse and a number outside the range are refused with different messages, and
// the cases pin down which one applies.
TEST(CommandLine, NumbersAreTakenWholeAndTheAllowedRangeIsNamed) {
    // "0x10" is refused as an integer, since hexadecimal is not accepted, yet as a size it reads
    // as width 0 and height 10 and so fails on the range. The twenty-digit number must be reported
    // as out of range too, not wrapped into it.
    const struct {
        CLI::Validator check;
        const char* text;
        const char* says;  // "" when accepted
    } cases[] = {
        {cli::IntegerIn(0, 100), "42", ""},
        {cli::IntegerIn(0, 100), "12x", "not a whole number in [0, 100]"},
        {cli::IntegerIn(0, 100), "0x10", "not a whole number"},
        {cli::IntegerIn(0, 100), "+5", "not a whole number"},
        {cli::IntegerIn(0, 100), "1e3", "not a whole number"},
        {cli::IntegerIn(0, 100), "", "not a whole number"},
        {cli::IntegerIn(0, 100), "-1", "outside the allowed range [0, 100]"},
        {cli::IntegerIn(1, 100), "0", "outside the allowed range [1, 100]"},
        {cli::IntegerIn(0, 100), "99999999999999999999", "outside the allowed range"},
        {cli::NumberIn(0.25, 1.0), "0.5", ""},
        {cli::NumberIn(0.25, 1.0), "nan", "not a number in [0.25, 1]"},
        {cli::NumberIn(0.25, 1.0), "inf", "not a number"},
        {cli::NumberIn(0.25, 1.0), "0.5x", "not a number"},
        {cli::NumberIn(0.25, 1.0), "2", "outside the allowed range [0.25, 1]"},
        {cli::SizeIn(1, 8192), "1080x1920", ""},
        {cli::SizeIn(1, 8192), "10x10junk", "not a size WxH"},
        {cli::SizeIn(1, 8192), "10", "not a size WxH"},
        {cli::SizeIn(1, 8192), "0x10", "each be in [1, 8192]"},
        {cli::SizeIn(1, 8192), "-5x10", "each be in [1, 8192]"},
    };
    for (const auto& c : cases) {
        const std::string verdict = Verdict(c.check, c.text);
        // Acceptance needs its own comparison: searching for an empty string succeeds in any
        // message, so an unexpected error would pass.
        if (std::string(c.says).empty())
            EXPECT_EQ(verdict, "") << c.text;
        else
            EXPECT_NE(verdict.find(c.says), std::string::npos) << c.text << ": " << verdict;
    }
}

// The check looks at the path alone: a new file in an existing folder and an existing file both
// pass, while a missing parent, a folder or an empty path is refused.
TEST(CommandLine, AnOutputFileMustBeWritableBeforeAnythingRuns) {
    char pattern[] = "/tmp/pb-cli-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);
    // This file serves twice: as an output that may be overwritten, and as a parent that exists
    // but is no folder in "old.png/new.png".
    std::ofstream(dir / "old.png") << "x";
    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {(dir / "new.png").string(), ""},
        {(dir / "old.png").string(), ""},
        {(dir / "missing" / "new.png").string(), "there is no folder"},
        {(dir / "old.png" / "new.png").string(), "there is no folder"},
        {dir.string(), "is not a file"},
        {"", "must not be empty"},
    };
    // These are EXPECT checks, which carry on after a failure, so the folder is still removed at
    // the end.
    for (const auto& c : cases) {
        const std::string verdict = Verdict(cli::WritableFile(), c.path);
        if (std::string(c.says).empty())
            EXPECT_EQ(verdict, "") << c.path;
        else
            EXPECT_NE(verdict.find(c.says), std::string::npos) << c.path << ": " << verdict;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "new.png"));  // checked, not created
    std::filesystem::remove_all(dir);
}

}  // namespace
