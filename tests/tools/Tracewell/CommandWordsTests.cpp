#include "tools/Tracewell/CommandWords.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

TEST(CommandWords, KeepBackslashesAndLetQuotesHoldBlanks)
{
    EXPECT_THAT(SplitCommandWords("./Brellomont /StartLevel game_inf\\Levels\\Crossing\\level.inf"),
                ElementsAre("./Brellomont", "/StartLevel", "game_inf\\Levels\\Crossing\\level.inf"));
    EXPECT_THAT(SplitCommandWords(" \t'My Games/Brellomont' /StartLevel \"game_inf\\Levels\\Level Demo\\level.inf\"  "),
                ElementsAre("My Games/Brellomont", "/StartLevel", "game_inf\\Levels\\Level Demo\\level.inf"));
    EXPECT_THAT(SplitCommandWords("a\"b c\"d '' \"it's\" 'open"), ElementsAre("ab cd", "", "it's", "open"));
    EXPECT_THAT(SplitCommandWords("   "), ElementsAre());
}
