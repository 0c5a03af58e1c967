#include "COMMON/Datatypes/SmartPtr.h"

#include <gtest/gtest.h>

TEST(SharedCountRegistry, HoldersOfAnAddressShareOneCounterUntilItIsForgotten)
{
    const char objects[2000]{};
    const int32_t* counter = SmartPtrAddRef(objects);
    for (const char& object : objects)
        SmartPtrAddRef(&object);

    EXPECT_EQ(*counter, 2);
    EXPECT_EQ(SmartPtrAddRef(objects), counter);

    for (const char& object : objects)
        SmartPtrRemoveCounter(&object);
    EXPECT_EQ(*SmartPtrAddRef(objects), 1);
    SmartPtrRemoveCounter(objects);
}

TEST(SharedCountRegistry, CounterOfNullIsPermanent)
{
    SharedCountRegistry registry;
    registry.AddRef(nullptr);
    registry.Forget(nullptr);

    EXPECT_EQ(*registry.AddRef(nullptr), 2);
}
