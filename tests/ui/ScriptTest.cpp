/*
 * Feeds script text to Script::Parse and checks the outcome: a full list of steps, or no steps and
 * an error that starts with the source name and line number.
 */
#include <gtest/gtest.h>

#include "game/ui/Script.h"

namespace game::testing {
namespace {

TEST(Script, EveryStepReadsItsArguments) {
    const Script s = Script::Parse(R"(# a comment
wait 2
press btnPlay   # pressed by name
tap 0.5 0.8
stick Movement 0.3 1.0 for 2
type inputName Ana Maria
key back
screen 1080x2400
expect-scene MenuScene
expect-text txtMedal 12
expect-timescale 0
shot out.png
)",
                                   "t.txt");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.steps.size(), 11u);
    EXPECT_EQ(s.steps[0].line, 2);
    EXPECT_EQ(s.steps[1].name, "btnPlay");
    EXPECT_FLOAT_EQ(s.steps[2].y, 0.8f);
    EXPECT_EQ(s.steps[3].name, "Movement");
    EXPECT_FLOAT_EQ(s.steps[3].seconds, 2.0f);
    // The text runs to the end of the line, inner space included.
    EXPECT_EQ(s.steps[4].text, "Ana Maria");
    // The script's "back" is stored under the key name "escape".
    EXPECT_EQ(s.steps[5].name, "escape");
    EXPECT_EQ(s.steps[6].height, 2400);
    EXPECT_EQ(s.steps[8].text, "12");
}

TEST(Script, ABadLineFailsTheWholeScriptWithItsNumber) {
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"wait 1\nfly away\n", "t.txt:2: unknown step 'fly'"},
        {"wait -1\n", "t.txt:1: wait"},
        {"tap 0.5\n", "t.txt:1: tap"},
        {"tap 0.5 1.5\n", "t.txt:1: tap"},
        {"stick Movement 1 0 2\n", "t.txt:1: stick"},
        {"key f5\n", "t.txt:1: key"},
        {"screen 1080\n", "t.txt:1: screen"},
        {"\n\npress\n", "t.txt:3: press"},
        {"expect-scene A B\n", "t.txt:1: expect-scene"},
    };
    for (const auto& c : cases) {
        const Script s = Script::Parse(c.source, "t.txt");
        EXPECT_FALSE(s.ok()) << c.source;
        EXPECT_TRUE(s.steps.empty()) << "nothing of a broken script runs";
        EXPECT_EQ(s.error.rfind(c.error, 0), 0u) << s.error;
    }
}

}  // namespace
}  // namespace game::testing
