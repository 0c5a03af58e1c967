#include "game/Entities/Space/EmpireValues.h"

#include <gtest/gtest.h>

#include <vector>

// A world may shrink and grow the lists again (a save of fewer empires, then the padding): every step must keep the
// values it had and give the new entries the value asked for, in place and on the heap alike.
TEST(EmpireValues, ResizingKeepsTheValuesInPlaceAndOnTheHeap)
{
    struct sStep
    {
        size_t m_Count;
        float m_Fill;
        std::vector<float> m_Expected;
    };
    const std::vector<sStep> steps = {
        {3, 1, {1, 1, 1}},
        {1, 0, {1}},
        {3, 5, {1, 5, 5}},
        {9, 2, {1, 5, 5, 2, 2, 2, 2, 2, 2}},
        {2, 0, {1, 5}},
        {4, 7, {1, 5, 7, 7}},
        {12, 3, {1, 5, 7, 7, 3, 3, 3, 3, 3, 3, 3, 3}},
    };
    cEmpireValues values;
    for (const sStep& step : steps)
    {
        values.resize(step.m_Count, step.m_Fill);
        EXPECT_EQ(values, step.m_Expected) << "after resizing to " << step.m_Count;
    }
}

TEST(EmpireValues, CopiesAndSavedListsHoldTheirOwnValues)
{
    for (const std::vector<float>& saved : {std::vector<float>{4, 5}, std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}})
    {
        cEmpireValues values = saved;
        cEmpireValues copy = values;
        copy[1] = -1;
        EXPECT_EQ(values, saved);
        EXPECT_EQ(copy.size(), saved.size());
        EXPECT_EQ(copy[1], -1);

        values = copy;
        EXPECT_EQ(values[1], -1);
        values.assign(3, 9);
        EXPECT_EQ(values, (std::vector<float>{9, 9, 9}));
        EXPECT_EQ(copy[0], saved[0]);
    }
}
