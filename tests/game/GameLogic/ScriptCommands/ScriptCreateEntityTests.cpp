#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/Factory/Products.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"
#include "tests/game/GameLogic/ScriptCommands/ScriptCommandStage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using testing::ElementsAre;

/// The stage, with Red's identifier "earthlings", the command's default owner.
class CreateEntity : public testing::Test
{
protected:
    CreateEntity() { m_Stage.Red().SetStringID("earthlings"); }

    /// The statement, with a fighter group "raid" at the origin and the pairs given after.
    void Create(std::initializer_list<const char*> more)
    {
        std::vector<const char*> pairs = {"id", "'Raid'", "baseid", "'Fighter'"};
        pairs.insert(pairs.end(), more.begin(), more.end());
        cScriptParameters parameters;
        for (std::string text : pairs)
        {
            std::replace(text.begin(), text.end(), '\'', '"');
            parameters.Add(CString(text));
        }
        m_Script.Command("CREATEENTITY").Execute(parameters);
    }

    static std::vector<CString> ShipIDs(const cGroup& group)
    {
        std::vector<CString> ids;
        for (const cShip* ship : group.GetMembers())
            ids.push_back(ship->GetStringID());
        return ids;
    }

    static int ProductCount()
    {
        int count = 0;
        for ([[maybe_unused]] cEntity& entity : AllProducts<cEntity>())
            ++count;
        return count;
    }

    Testing::cGroupStage m_Stage;
    Testing::cScriptCommandStage m_Script{m_Stage.GetWorld()};
};

TEST_F(CreateEntity, TheShipCountRoundsUpAndStopsAtElevenWithALine)
{
    struct cCase
    {
        const char* m_Count;
        size_t m_Ships;
        size_t m_Lines;
    };
    for (const cCase& c : {cCase{"2.5", 3, 0}, cCase{"0", 0, 0}, cCase{"12", 11, 1}, cCase{"1000000000", 11, 1}})
    {
        SCOPED_TRACE(c.m_Count);
        const cLogCapture log(ScriptLog);
        Create({"needednrofships", c.m_Count, "searchfreepos", "FALSE"});
        const cGroup* group = ProductsNamed<cGroup>("raid").First();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->GetMembers().size(), c.m_Ships);
        EXPECT_TRUE(group->m_ScenarioStarted) << "an empty group is started too";
        EXPECT_EQ(log.GetLines().size(), c.m_Lines);
        if (c.m_Ships == 3)
        {
            EXPECT_THAT(ShipIDs(*group), ElementsAre("s0_raid", "s1_raid", "s2_raid"));
        }
        cGroup::DestroyAllShips(*ProductsNamed<cGroup>("raid").First(), false);
        if (cGroup* left = ProductsNamed<cGroup>("raid").First())
            left->DeleteSelf();
    }
}

TEST_F(CreateEntity, AMissingOwnerIdentifierOrTypeCreatesNothingAndATypeThatCannotBeReadLeavesNothingBehind)
{
    const int before = ProductCount();
    {
        const cLogCapture log(ScriptLog);
        m_Script.Statement("CREATEENTITY", {"id", "'Raid'", "baseid", "'Fighter'", "ownerid", "'nobody here'"});
        m_Script.Statement("CREATEENTITY", {"baseid", "'Fighter'"});
        m_Script.Statement("CREATEENTITY", {"id", "'Raid'"});
        EXPECT_THAT(log.GetLines(),
                    ElementsAre("Error: Hianyzik az Owner!", "Error: Azt nem mondanad meg mi legyen az azonositoja....",
                                "Error: Talan base is kellene...."));
    }
    EXPECT_THROW(Create({"baseid", "'NoSuchType'"}), cFileException);
    EXPECT_THROW(Create({"baseid", "'../../secret'"}), cFileException);
    std::filesystem::remove("game_inf/bases/group.inf");
    EXPECT_THROW(Create({}), cFileException) << "the group's own type is missing";
    EXPECT_EQ(ProductCount(), before);
}

TEST_F(CreateEntity, TheFunctionFormTakesAllTwentySevenArgumentsAndPlacesTheShipsInFormation)
{
    m_Script.Call(
        "CREATEENTITY('Raid', 'Fighter', 'earthlings', 'Raiders', [100, 0, 0], 'WEDGE3D', 2, FALSE, FALSE, TRUE, "
        "'', '', 2, 0, [0, 0, 1], 0, [1, 1, 1], FALSE, 1, 0, FALSE, 0, '', FALSE, TRUE, FALSE, '')");
    const cGroup* group = ProductsNamed<cGroup>("raid").First();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetName(), "Raiders");
    EXPECT_EQ(group->GetOwner(), &m_Stage.Red());
    ASSERT_EQ(group->GetMembers().size(), 2U);
    EXPECT_NE(group->GetShip(0)->GetPosition(), group->GetShip(1)->GetPosition());
}

TEST(CreateEntityVisible, AVisibleGroupIsSeenAlikeOnMachinesWhoseOwnEmpiresDiffer)
{
    std::vector<std::vector<uint8_t>> seen;
    for (const bool ownIsRed : {true, false})
    {
        Testing::cGroupStage stage;
        stage.Red().SetStringID("earthlings");
        stage.Blue().SetEmpireState(EMPIRE_STATE_HUMAN);
        stage.GetWorld().SetOwnEmpire(ownIsRed ? &stage.Red() : &stage.Blue());
        Testing::cScriptCommandStage(stage.GetWorld())
            .Statement("CREATEENTITY", {"id", "'Raid'", "baseid", "'Fighter'", "visible", "TRUE"});
        const cGroup* group = ProductsNamed<cGroup>("raid").First();
        ASSERT_NE(group, nullptr);
        seen.push_back(group->m_VisibleArray);
        for (const cShip* ship : group->GetMembers())
            EXPECT_EQ(ship->m_VisibleArray, group->m_VisibleArray);
    }
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_THAT(seen[0], testing::Contains(1));
}
} // namespace
