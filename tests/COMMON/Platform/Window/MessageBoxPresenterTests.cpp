#include "COMMON/Platform/Window/MessageBoxPresenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

TEST(MessageBoxText, LongSentencesBreakAtBlanksWithinTheLineAndKeepTheirWordsAndBreaks)
{
    const std::string sentence = "Brellomont is running already, and only one copy plays at a time. This one handed "
                                 "its command line to the running one and ends.";
    const std::string wrapped = WrapMessageText(sentence, 40);
    std::istringstream lines(wrapped);
    size_t count = 0;
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_LE(line.size(), 40u) << line;
    EXPECT_EQ(count, 4u) << wrapped;
    std::string joined = wrapped;
    std::ranges::replace(joined, '\n', ' ');
    EXPECT_EQ(joined, sentence) << "only blanks become breaks";

    EXPECT_EQ(WrapMessageText("short\nlines stay", 40), "short\nlines stay");
    EXPECT_EQ(WrapMessageText("a/path/longer/than/the/line/at/all tail", 10),
              "a/path/longer/than/the/line/at/all\ntail");
}
