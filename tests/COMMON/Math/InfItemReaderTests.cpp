#include "COMMON/Math/InfItemReaders.h"

#include "COMMON/System/InfAnalyzer/IAItem.h"

#include "tests/COMMON/Math/Support/Near.h"
#include "tests/COMMON/System/Support/LogCapture.h"

namespace
{
cIAItem ItemOf(std::initializer_list<float> numbers)
{
    cIAItem item;
    for (const float number : numbers)
        item.AddValue(number);
    return item;
}
} // namespace

TEST(InfItemReaders, SurplusNumbersAreIgnoredAndMissingOnesAreZero)
{
    EXPECT_TRUE(Near(InfItemToVec3(ItemOf({1, 2, 3, 4})), {1, 2, 3}));
    EXPECT_TRUE(Near(InfItemToVec4(ItemOf({1, 2})), {1, 2, 0, 0}));
}

TEST(InfItemReaders, ColorsDropFractionsAndOnlyPackedOnesWrap)
{
    const cIAItem item = ItemOf({255, 510, 51, 127.9f});
    EXPECT_EQ(InfItemToArgb(item).value, 0x7FFFFE33u);
    EXPECT_TRUE(Near(InfItemToFrgba(item).ToVec4(), {1, 2, 0.2f, 127.0f / 255}));
}

TEST(InfItemReaders, ColorWithoutFourNumbersIsReported)
{
    Testing::ContinueAfterErrors();
    cLogCapture errors(ErrorLog);

    EXPECT_EQ(InfItemToArgb(ItemOf({1, 2, 3})).value, 0x00010203u);
    InfItemToFrgba(ItemOf({1, 2, 3, 4, 5}));

    EXPECT_EQ(errors.GetLines().size(), 2u);
    EXPECT_TRUE(errors.GetText().ends_with("Not enough color parameters in Inf File!\n"));
}
