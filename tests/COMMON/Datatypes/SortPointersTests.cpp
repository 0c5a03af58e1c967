#include "COMMON/Datatypes/SortPointers.h"

#include <gtest/gtest.h>

#include <array>

TEST(SortPointers, IncludesTheLastAndKeepsEqualsInOrder)
{
    int values[] = {2, 2, 1, 0};
    std::array pointers{&values[0], &values[1], &values[2], &values[3]};

    SortPointers(&pointers[0], &pointers[2], [](int** a, int** b) { return **a < **b; });

    EXPECT_EQ(pointers, (std::array{&values[2], &values[0], &values[1], &values[3]}));
}
