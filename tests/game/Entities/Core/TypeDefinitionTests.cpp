#include "COMMON/Factory/Factory.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "game/Entities/Core/BaseMobileEntity.h"
#include "game/Pods/BasePod.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/EntityStage.h"

#include <gmock/gmock.h>

using namespace Testing;

namespace
{
class TypeDefinitions : public testing::Test
{
protected:
    /// A space entity's type of those keys beside the required ones.
    const cBaseSpaceEntity& Define(const std::string& keys)
    {
        const std::string name = "Type" + std::to_string(++m_Count);
        cEntityStage::WriteType(name, "ClassID = 22\n" + SPACE_KEYS + keys);
        return GetBaseByName<cBaseSpaceEntity>(name.c_str());
    }

    cEntityStage m_Stage;
    int m_Count = 0;
};

TEST_F(TypeDefinitions, TheIconModeFollowsWhichKeysArePresent)
{
    const std::pair<const char*, eIconMode> cases[] = {
        {"", IconModeNone},
        {"ShowInMapMode = 2\n", IconModeNone},
        {"ShowInMapMode = 1\n", IconModeShowInMap},
        {"HideInZoomMode = 0\nShowInMapMode = 1\n", IconModeNone},
        {"HideInZoomMode = 1\n", IconModeHideInZoom},
        {"Icon = \"missing.tga\"\nHideInZoomMode = 1\n", IconModeIcon},
        {"Icon = \"missing.tga\"\nShowInMapMode = 1\n", IconModeIconShowInMap},
    };
    for (const auto& [keys, mode] : cases)
    {
        SCOPED_TRACE(keys);
        EXPECT_EQ(Define(keys).m_IconMode, mode);
    }
}

TEST_F(TypeDefinitions, FlagsAreTruncatedNumbers)
{
    EXPECT_TRUE(Define("").m_NameOnMap);
    EXPECT_FALSE(Define("NameOnMap = 0.7\n").m_NameOnMap);
    EXPECT_FALSE(Define("IsSigned = 2\n").m_IsSigned);
    EXPECT_TRUE(Define("IsSigned = 1\n").m_IsSigned);
    EXPECT_FALSE(Define("NameInSmallInfo = 2\n").m_NameInSmallInfo);
    EXPECT_EQ(Define("[AutoRotation]\n{\nRotateSpeed = 90\nRotateAxis = 0, 0, 1\n}\n").m_RotateSpeed, 90 * Pi / 180);
    EXPECT_EQ(Define("AmbientColor = 300, 2, 3\n").m_AmbientColor.value, argb(0, 44, 2, 3).value);
    EXPECT_EQ(Define("").m_AmbientRadiusMultiplier, 3.0f);
}

TEST_F(TypeDefinitions, OnlySectionsNamedExactlyHullCarryPods)
{
    const cBaseSpaceEntity& type = Define("[Hull]\n{\nRangeFactor = -2\n[Body]\n{\nID = \"front\"\n}\n}\n"
                                          "[hull]\n{\n[Body]\n{\nID = \"lower\"\n}\n}\n"
                                          "[Hull]\n{\n[Body]\n{\nID = \"back\"\n}\n}\n");
    ASSERT_EQ(type.m_PodDescriptions.size(), 2u);
    EXPECT_EQ(type.m_PodDescriptions[0]->m_ID, "front");
    EXPECT_EQ(type.FindPodDescription("back"), type.m_PodDescriptions[1].get());
    EXPECT_EQ(type.FindPodDescription("Back"), nullptr) << "identifiers are compared exactly";
    EXPECT_EQ(type.m_RangeFactor, 0.0f);
    EXPECT_EQ(type.m_HitFactor, 1.0f);
}

TEST_F(TypeDefinitions, ATypeWithoutARequiredKeyIsRefusedByName)
{
    cEntityStage::WriteType("Broken", "ClassID = 22\nSelectable = 1\nObstacle = 0\nMaxHP = 10\n");
    try
    {
        GetBaseByName("Broken");
        ADD_FAILURE() << "the type was taken";
    }
    catch (const std::exception& error)
    {
        EXPECT_NE(std::string(error.what()).find("Broken"), std::string::npos) << error.what();
    }
    cEntityStage::WriteType("Slow", "ClassID = 41\n" + SPACE_KEYS + "Invention = \"none\"\nSpeed = 1\n");
    EXPECT_THROW(GetBaseByName("Slow"), std::exception) << "a mobile type needs all of its speeds";
}

TEST_F(TypeDefinitions, AModelThatCannotBeReadIsNamedWithTheTypeThatAsksForItAndTheLevelLine)
{
    cEntityStage::WriteType("Hauler", "ClassID = 41\n" + MOBILE_KEYS + "Model = \"gfx\\ships\\absent.bmod\"\n");
    Testing::WriteFile("game_inf/Levels/Trial/level.inf", "; a level\n[Convoy]\n{\n    Base = \"Hauler\"\n}\n");
    const cInfAnalyzer level("game_inf/Levels/Trial/level.inf");
    try
    {
        cFactory::Get().CreateFromSection(level.GetRootSection().GetSectionAt(0));
        ADD_FAILURE() << "a type without its model is refused";
    }
    catch (const cFileException& error)
    {
        EXPECT_EQ(error.GetFileName().Str(), "game_inf/Levels/Trial/level.inf");
        EXPECT_THAT(error.GetDetail().Str(),
                    testing::StartsWith("line 4: the type 'Hauler' of [Convoy] cannot be read: "
                                        "game_inf/bases/Hauler.inf: its model gfx/ships/absent.bmod cannot be read: "));
    }
}
} // namespace
