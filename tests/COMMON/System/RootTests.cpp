#include "COMMON/System/CountedRoot.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <vector>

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

namespace
{
/// Counts what its objects hold when they end, to show that a delete through the base frees the whole object.
struct cCargo : cRoot
{
    explicit cCargo(int value) { m_Values.fill(value); }
    ~cCargo() override { m_Sum += std::accumulate(m_Values.begin(), m_Values.end(), 0); }
    std::array<int, 50> m_Values;
    static inline int m_Sum = 0;
};

struct alignas(128) cWideCargo : cCargo
{
    using cCargo::cCargo;
};

struct cThrowingCargo : cCargo
{
    cThrowingCargo() : cCargo(1) { throw std::runtime_error("no room"); }
};
} // namespace

TEST(Root, ObjectsOfEveryAlignmentAreMadeAndEndedThroughTheBase)
{
    cCargo::m_Sum = 0;
    std::vector<cRoot*> objects;
    for (int i = 0; i < 100; ++i)
    {
        objects.push_back(new cCargo(1));
        objects.push_back(new cWideCargo(2));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(objects.back()) % 128, 0u);
    }
    for (cRoot* object : objects)
        delete object;
    EXPECT_EQ(cCargo::m_Sum, 100 * 50 * 3);

    EXPECT_THROW(delete new cThrowingCargo, std::runtime_error);

    alignas(cCargo) std::byte place[sizeof(cCargo)];
    auto* placed = new (place) cCargo(4);
    EXPECT_EQ(static_cast<void*>(placed), place);
    placed->~cCargo();
}
