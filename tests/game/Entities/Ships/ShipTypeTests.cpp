#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Factory/Factory.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/EntityAssistantClasses/GroupController/FormationTable.h"
#include "tests/game/Entities/Support/ShipStage.h"

#include <gtest/gtest.h>

using Testing::cShipStage;

namespace
{
const cBaseShip& LoadType(const std::string& keys)
{
    cShipStage::WriteType("Probe", keys);
    return GetBaseByName<cBaseShip>("Probe");
}
} // namespace

TEST(ShipType, EachMissingRequiredKeyIsAnErrorThatNamesIt)
{
    cShipStage stage;
    for (const char* key : {"AttackCapable", "WreckageBase", "MilitaryBase", "SelectionSound", "ClassSize",
                            "FastSelectionGroup", "RollSpeed", "MaxGroupSize"})
    {
        cShipStage::WriteType(key, cShipStage::ShipType(2, {{key, ""}}));
        try
        {
            GetBaseByName<cBaseShip>(key);
            ADD_FAILURE() << key << " was not required";
        }
        catch (const cException& error)
        {
            EXPECT_NE(std::string(error.what()).find(key), std::string::npos) << error.what();
        }
    }
}

TEST(ShipType, ReadsFlagsByTruncationAndRatesOnlyForBases)
{
    cShipStage stage;
    const cBaseShip& type = LoadType(cShipStage::ShipType(3, {{"Probe", "0.9"},
                                                              {"RepairRate", "0.5"},
                                                              {"RepairDistance", "800"},
                                                              {"WreckageBase", "1"},
                                                              {"ResCollectRate", "4"},
                                                              {"ResCollectDistance", "900"},
                                                              {"RadarRangeForceVisible", "2"}}));
    EXPECT_FALSE(type.m_Probe);
    EXPECT_TRUE(type.m_RadarRangeForceVisible);
    EXPECT_FALSE(type.m_VarekShip);
    EXPECT_EQ(type.m_RepairRate, 0) << "RepairBase is 0";
    EXPECT_EQ(type.m_RepairDistance, 0);
    EXPECT_EQ(type.m_ResCollectRate, 4);
    EXPECT_EQ(type.m_ResCollectDistance, 900);
    EXPECT_EQ(type.m_ClassSize, 3);
    EXPECT_EQ(type.m_MiningEffect, -1);
}

TEST(ShipType, AFormationThatTheTableLacksStandsAsTheFirst)
{
    cShipStage stage;
    const cBaseShip& type = LoadType(
        cShipStage::ShipType(1) + "    [Formations]\n    {\n        F = \"wedge\"\n        F = \"Nowhere\"\n    }\n");
    const cFormationTable& table = cFormationTable::Get();
    ASSERT_EQ(type.m_Formations.size(), 2U);
    EXPECT_EQ(type.m_Formations[0], &table.GetAt(2));
    EXPECT_EQ(type.m_Formations[1], &table.GetAt(0));
}
