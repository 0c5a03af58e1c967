#include "game/EntityAssistantClasses/ModifierValues.h"

#include <gtest/gtest.h>

#include <functional>

TEST(ModifierValues, EveryWayOfWritingIsSeenByTheNextSnapshot)
{
    struct sCase
    {
        const char* m_What;
        std::function<void(cModifierValues&)> m_Write;
        bool m_NewCopy; ///< The values no longer have the bits of the last copy.
        float m_Value7; ///< What the snapshot then says of type 7.
    };
    const sCase cases[] = {
        {"no write", [](cModifierValues&) {}, false, 2},
        {"a value through the index", [](cModifierValues& values) { values[7] = 5; }, true, 5},
        {"a value added to", [](cModifierValues& values) { values[7] += 1; }, true, 3},
        {"the same value again", [](cModifierValues& values) { values[7] = 2; }, false, 2},
        {"all values anew", [](cModifierValues& values) { values.assign(MODIFIER_TYPE_COUNT, 0); }, true, 0},
        {"a shorter table", [](cModifierValues& values) { values.resize(5, 0); }, true, 0},
        {"a longer one, the new types zero", [](cModifierValues& values) { values.resize(500, 9); }, false, 2},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.m_What);
        cModifierValues values(MODIFIER_TYPE_COUNT, 0);
        values[7] = 2;
        const auto before = values.GetSnapshot();
        EXPECT_EQ(values.GetSnapshot(), before) << "asked twice without a write";
        test.m_Write(values);
        const auto after = values.GetSnapshot();
        EXPECT_EQ(after != before, test.m_NewCopy);
        EXPECT_EQ((*after)[7], test.m_Value7);
        EXPECT_EQ((*before)[7], 2) << "a copy handed out never changes";
    }
}

TEST(ModifierValues, AnEntryKeptPastASnapshotStillNotesItsWrite)
{
    cModifierValues values(MODIFIER_TYPE_COUNT, 0);
    auto&& kept = values[7];
    const auto before = values.GetSnapshot();
    kept = 5;
    const auto after = values.GetSnapshot();
    ASSERT_NE(after, before);
    EXPECT_EQ((*after)[7], 5);

    // One entry given another takes its value; both keep standing for their own types.
    auto&& other = values[9];
    other = kept;
    kept = 1;
    const auto last = values.GetSnapshot();
    EXPECT_EQ((*last)[9], 5);
    EXPECT_EQ((*last)[7], 1);
}
