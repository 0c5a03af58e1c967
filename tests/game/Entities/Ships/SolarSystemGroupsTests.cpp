#include "game/Entities/Ships/SolarSystemGroups.h"

#include "COMMON/Factory/Products.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/ShipStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace Testing;

namespace
{
constexpr float NO_SHIPS = cSolarSystemGroups::cReaches::NO_SHIPS;
constexpr size_t BLOCK = cSolarSystemGroups::BLOCK;

/// What a ray relies on in the list of the solar system: each block's sphere holds the reach of each of its slots,
/// the slots and blocks past the entries have no ships, and every group of the solar system stands in one slot.
void ExpectBlocksHoldTheirSlots(int solarSystemID, const char* when)
{
    const cSolarSystemGroups& list = cSolarSystemGroups::Of(solarSystemID);
    const cSolarSystemGroups::cReaches& reaches = list.GetReaches();
    const cSolarSystemGroups::cBlocks& blocks = list.GetBlocks();
    const size_t count = list.GetEntries().size();
    ASSERT_EQ(reaches.size(), count) << when;
    ASSERT_EQ(blocks.size(), (count + BLOCK - 1) / BLOCK) << when;
    ASSERT_EQ(reaches.m_Reach.size(), blocks.size() * BLOCK) << when;
    // A ray reads the blocks' columns eight at a time.
    ASSERT_EQ(blocks.m_Reach.size() % 8, 0u) << when;
    for (size_t slot = count; slot < reaches.m_Reach.size(); ++slot)
        EXPECT_EQ(reaches.m_Reach[slot], NO_SHIPS) << when << ", slot " << slot;
    for (size_t block = blocks.size(); block < blocks.m_Reach.size(); ++block)
        EXPECT_EQ(blocks.m_Reach[block], NO_SHIPS) << when << ", block " << block;
    for (size_t slot = 0; slot < count; ++slot)
    {
        if (reaches.m_Reach[slot] == NO_SHIPS)
            continue;
        const size_t block = slot / BLOCK;
        const double x = static_cast<double>(reaches.m_X[slot]) - blocks.m_X[block];
        const double y = static_cast<double>(reaches.m_Y[slot]) - blocks.m_Y[block];
        const double z = static_cast<double>(reaches.m_Z[slot]) - blocks.m_Z[block];
        EXPECT_LE(std::sqrt(x * x + y * y + z * z) + reaches.m_Reach[slot], blocks.m_Reach[block])
            << when << ", slot " << slot;
    }
    size_t groups = 0;
    for (const cGroup& group : AllProducts<cGroup>())
        if (group.GetSolarSystemID() == solarSystemID)
        {
            ++groups;
            EXPECT_EQ(std::ranges::count(list.GetEntries(), &group, &cSolarSystemGroups::cEntry::m_Group), 1) << when;
        }
    EXPECT_EQ(groups, count) << when;
}
} // namespace

TEST(SolarSystemGroups, EveryBlockHoldsEachOfItsSlotsWhileGroupsMoveComeAndGo)
{
    // Allies only, so that no group is lost to a fight.
    cSandbox sandbox;
    cShipStage::WriteType("Cruiser", cShipStage::ShipType(3));
    cShipStage stage;
    std::mt19937 random(20261230);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    const auto somewhere = [&] { return tVec3<float>(uniform(-8000, 8000), uniform(-8000, 8000), uniform(-500, 500)); };
    std::vector<cGroup*> groups;
    for (int i = 0; i < 30; ++i)
        groups.push_back(&stage.MakeFleet("Cruiser", i % 2 == 0 ? stage.Red() : stage.Green(), 1 + i % 4, somewhere()));
    stage.StartScenario();
    const auto any = [&](const auto& list) {
        return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(random)];
    };
    for (int round = 0; round < 40; ++round)
    {
        // Ships fly off, change groups, groups leave for another solar system and come back, new ones are made and
        // old ones go; the size ticks measure the groups again and lay the lists out anew.
        for (int i = 0; i < 5; ++i)
            if (cGroup* group = any(groups); !group->GetMembers().empty())
                any(group->GetMembers())->SetPosition(somewhere());
        if (cGroup* from = any(groups); from->GetMembers().size() > 1)
            any(groups)->AddShip(from->GetMembers().back());
        cGroup* traveller = any(groups);
        traveller->SetSolarSystemID(traveller->GetSolarSystemID() == 0 ? 1 : 0);
        if (round % 5 == 0)
            groups.push_back(&stage.MakeFleet("Cruiser", stage.Green(), 2, somewhere()));
        if (round % 7 == 3)
        {
            const auto gone = groups.begin() + static_cast<std::ptrdiff_t>(round % groups.size());
            (*gone)->DeleteSelf();
            groups.erase(gone);
        }
        for (int system : {0, 1})
            ExpectBlocksHoldTheirSlots(system, "between the ticks");
        stage.Advance(0.25);
        for (int system : {0, 1})
            ExpectBlocksHoldTheirSlots(system, "after the ticks");
    }
}

TEST(SolarSystemGroups, ABlockHoldsGroupsThatStandNearEachOther)
{
    // Two clumps of groups far apart, made one from each in turn: once every group has been measured again, each block
    // holds groups of one clump only.
    cSandbox sandbox;
    cShipStage::WriteType("Cruiser", cShipStage::ShipType(3));
    cShipStage stage;
    for (int i = 0; i < 4 * static_cast<int>(BLOCK); ++i)
        stage.MakeFleet("Cruiser", stage.Red(), 1, {(i % 2 == 0 ? -20000.0f : 20000.0f) + 100.0f * (i / 2), 0, 0});
    stage.StartScenario();
    stage.Advance(1.5);
    const cSolarSystemGroups::cBlocks& blocks = cSolarSystemGroups::Of(0).GetBlocks();
    ASSERT_EQ(blocks.size(), 4u);
    for (size_t block = 0; block < blocks.size(); ++block)
        EXPECT_LT(blocks.m_Reach[block], 5000.0f) << "block " << block;
    ExpectBlocksHoldTheirSlots(0, "after the ticks");
}
