#include "COMMON/System/CountedRoot.h"

#include <gtest/gtest.h>

namespace
{
class cVehicle : public cRoot
{
    DECLARE_KIND(cVehicle, cRoot);
};

class cShip : public cVehicle
{
    DECLARE_KIND(cShip, cVehicle);
};

class cFerry : public cShip
{
};

class cWreck : public cShip
{
    DECLARE_KIND(cWreck, cRoot);
};

struct cPooled : cCountedRoot
{
    void DeleteSelf() override { m_IsReturned = true; }
    bool m_IsReturned = false;
};
} // namespace

TEST(Root, KindsFollowTheDeclaredParents)
{
    const cFerry ferry;
    EXPECT_TRUE(ferry.IsKindOf(nullptr));
    EXPECT_TRUE(ferry.IsKindOf<cVehicle>());
    EXPECT_EQ(KindCast<cShip>(&ferry), &ferry);
    EXPECT_EQ(KindCast<cWreck>(&ferry), nullptr);
    EXPECT_EQ(KindCast<cShip>(static_cast<cRoot*>(nullptr)), nullptr);
    EXPECT_FALSE(cVehicle().IsKindOf<cShip>());
    EXPECT_FALSE(cWreck().IsKindOf<cShip>());
}

TEST(Root, LastReleaseGoesThroughDeleteSelf)
{
    cPooled object;
    tRef<cPooled> first = &object;
    tRef<cPooled> second = first;
    first.Reset();
    EXPECT_FALSE(object.m_IsReturned);
    second.Reset();
    EXPECT_TRUE(object.m_IsReturned);
}
