/*
 * Checks that AutopilotChoice parses the names it writes and gives the same text back, and that it
 * refuses other spellings with a reason.
 */
#include "game/lab/AutopilotChoice.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(AutopilotChoiceTest, ReadsWhatItWritesAndRefusesTheRest) {
    for (const char* text : {"careful", "bot:0", "bot:15", "bot:30"}) {
        const std::optional<AutopilotChoice> c = AutopilotChoice::Parse(text);
        ASSERT_TRUE(c) << text;
        EXPECT_EQ(c->Name(), text);
    }
    // 31 is one past the top level; "+3" and "3x" are refused though a lenient number reader would
    // accept them.
    for (const char* text :
         {"", "bot:", "bot:31", "bot:-1", "bot:+3", "bot:3x", "Careful", "bot"}) {
        std::string why;
        EXPECT_FALSE(AutopilotChoice::Parse(text, &why)) << text;
        EXPECT_NE(why.find("bot:L (L in 0..30) or careful"), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace game
