#include "COMMON/Graphics/Shared/Factory.h"
#include "COMMON/Graphics/Shared/Base.h"

#include <gtest/gtest.h>

TEST(Factory, SharesByExactKeyAndHoldsNoReference)
{
    tFactory<cBase, CString> factory;
    const tRef<cBase> first = factory.GetOrCreate("a/b");
    const tRef<cBase> second = factory.GetOrCreate("A/b");
    const tRef<cBase> third = factory.GetOrCreate("a\\b");

    EXPECT_EQ(factory.GetCount(), 3);
    EXPECT_EQ(factory.GetOrCreate("a/b"), first);
    EXPECT_EQ(first->GetName(), "a/b");
    EXPECT_EQ(first->GetRefCount(), 1);

    factory.Remove(first.Get());
    EXPECT_EQ(factory.Find("a/b"), nullptr);
    EXPECT_EQ(third, factory.GetAt(0));
    EXPECT_EQ(second, factory.GetAt(1));
}
