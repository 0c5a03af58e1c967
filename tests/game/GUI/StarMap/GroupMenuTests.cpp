#include "COMMON/Factory/Products.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/EntityAssistantClasses/GroupController/Formation.h"
#include "game/EntityAssistantClasses/GroupController/FormationTable.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GUI/StarMap/GroupMenu.h"
#include "game/GameLogic/Game.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
class GroupMenu : public ::testing::Test
{
protected:
    Testing::cGroupStage m_Stage;
};

std::vector<std::string> TextsOf(const cGroupMenu& menu)
{
    std::vector<std::string> texts;
    for (const cGroupMenu::cItem& item : menu.GetItems())
        texts.push_back(item.m_Text.Str());
    return texts;
}

size_t IndexOf(const cGroupMenu& menu, const std::string& text)
{
    const std::vector<std::string> texts = TextsOf(menu);
    return static_cast<size_t>(std::ranges::find(texts, text) - texts.begin());
}
} // namespace

TEST_F(GroupMenu, TheGroupMenuOffersWhatTheSelectedGroupsCanDoAndOrdersThemAll)
{
    cGroup& first = m_Stage.MakeGroup(m_Stage.Red(), {0, 0, 0}, 2);
    cGroup& second = m_Stage.MakeGroup(m_Stage.Red(), {800, 0, 0}, 1);
    cGroup& foreign = m_Stage.MakeGroup(m_Stage.Blue(), {3000, 0, 0}, 1);
    for (cGroup* group : {&first, &second})
    {
        group->m_PlayerCanCommand = true;
        group->m_AttackTargetType = 1;
    }
    int moves = 0;
    const cGroupMenu menu({&first, &second, &foreign}, [&moves] { ++moves; });

    ASSERT_TRUE(menu.ShouldOpen());
    EXPECT_EQ(TextsOf(menu).front(), "-=( 3 #iC_STARMAP_26# )=-");
    // Both aim at weapons: that item is marked, and a pick sets engines for both by game message.
    EXPECT_LT(IndexOf(menu, "#c255,64,64,255##iC_STARMAP_38#"), TextsOf(menu).size());
    menu.Pick(IndexOf(menu, "#iC_STARMAP_39#"));
    EXPECT_EQ(first.m_AttackTargetType, 2);
    EXPECT_EQ(second.m_AttackTargetType, 2);
    EXPECT_EQ(foreign.m_AttackTargetType, 0);
    // The map's move order runs once for all.
    menu.Pick(IndexOf(menu, "#iC_STARMAP_29#"));
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(IndexOf(menu, "#iC_STARMAP_27#"), TextsOf(menu).size());
}

TEST_F(GroupMenu, AGroupUnderProductionCanOnlyBeCancelledAndAMenuWithoutOwnGroupsStaysShut)
{
    cGroup& built = m_Stage.MakeGroup(m_Stage.Red(), {0, 0, 0}, 1);
    built.m_PlayerCanCommand = true;
    built.m_ProductionTarget = true;
    built.m_Rank = 3;
    const cGroupMenu menu({&built}, [] {});
    const std::vector<std::string> texts = TextsOf(menu);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "-=( " + built.GetDisplayName().Str() + " (#iNEW_C_ENTITY_17#3) )=-");
    EXPECT_EQ(texts[1], "#iC_STARMAP_27#");

    cGroup& foreign = m_Stage.MakeGroup(m_Stage.Blue(), {3000, 0, 0}, 1);
    const cGroupMenu none({&foreign}, [] {});
    EXPECT_FALSE(none.ShouldOpen());
    EXPECT_TRUE(none.GetItems().empty());

    // Filled, but not opened, when the first group may not be commanded.
    cGroup& locked = m_Stage.MakeGroup(m_Stage.Red(), {800, 0, 0}, 1);
    locked.m_PlayerCanCommand = false;
    const cGroupMenu shut({&locked, &built}, [] {});
    EXPECT_FALSE(shut.ShouldOpen());
    EXPECT_FALSE(shut.GetItems().empty());
}

TEST_F(GroupMenu, SpyMissionsAreOfferedInASinglePlayerGameOnly)
{
    cGroup& spies = m_Stage.MakeGroup(m_Stage.Red(), {0, 0, 0}, 1, "Spy");
    spies.m_PlayerCanCommand = true;
    const std::string heading = "-=( #iC_STARMAP_40# )=-";
    EXPECT_LT(IndexOf(cGroupMenu({&spies}, [] {}), heading), cGroupMenu({&spies}, [] {}).GetItems().size());

    cGame::Get().m_SinglePlayer = 0;
    const cGroupMenu network({&spies}, [] {});
    EXPECT_EQ(IndexOf(network, heading), network.GetItems().size());
    cGame::Get().m_SinglePlayer = 1;
}

TEST_F(GroupMenu, APickAfterAGroupHasDiedOrdersOnlyTheGroupsThatLive)
{
    // The game runs on while the menu is open. Under the address sanitizer, an order to the deleted group fails.
    cGroup& doomed = m_Stage.MakeGroup(m_Stage.Red(), {0, 0, 0}, 1);
    cGroup& living = m_Stage.MakeGroup(m_Stage.Red(), {800, 0, 0}, 1);
    for (cGroup* group : {&doomed, &living})
        group->m_PlayerCanCommand = true;
    const cGroupMenu menu({&doomed, &living}, [] {});
    const size_t engines = IndexOf(menu, "#iC_STARMAP_39#");
    const size_t scrap = TextsOf(menu).size() - 1;
    ASSERT_LT(engines, TextsOf(menu).size());
    ASSERT_EQ(menu.GetItems()[engines].m_Actions.size(), 2u);

    const int doomedID = doomed.GetID();
    const int livingID = living.GetID();
    doomed.GetFirstShip()->Death();
    ASSERT_EQ(FindProductByID<cGroup>(doomedID), nullptr) << "the last ship's death deletes its group";
    menu.Pick(engines);
    EXPECT_EQ(living.m_AttackTargetType, 2);
    menu.Pick(scrap);
    EXPECT_EQ(FindProductByID<cGroup>(livingID), nullptr) << "scrapped";
}

// The formation that every group flies is marked; groups in different formations mark none. A pick sets the
// formation for all of them.
TEST_F(GroupMenu, TheCommonFormationIsMarkedAndAPickSetsAFormationForEveryGroup)
{
    cGroup& first = m_Stage.MakeGroup(m_Stage.Red(), {0, 0, 0}, 2);
    cGroup& second = m_Stage.MakeGroup(m_Stage.Red(), {800, 0, 0}, 2);
    std::vector<const cFormation*> offered;
    const cFormationTable& table = cFormationTable::Get();
    for (int r = 0; r < table.GetCount(); ++r)
        if (first.HasFormation(&table.GetAt(r)))
            offered.push_back(&table.GetAt(r));
    ASSERT_GE(offered.size(), 2u);
    const cFormation& flown = *offered[0];
    const cFormation& other = *offered[1];
    const std::string marked = "#c255,64,64,255#" + flown.m_Name.Str();
    for (cGroup* group : {&first, &second})
    {
        group->m_PlayerCanCommand = true;
        group->SetFormation(&flown);
    }

    const cGroupMenu alike({&first, &second}, [] {});
    EXPECT_LT(IndexOf(alike, "-=( #iC_STARMAP_35# )=-"), IndexOf(alike, marked));
    EXPECT_LT(IndexOf(alike, marked), TextsOf(alike).size());
    EXPECT_LT(IndexOf(alike, other.m_Name.Str()), TextsOf(alike).size()) << "the other one, unmarked";

    second.SetFormation(&other);
    const cGroupMenu differing({&first, &second}, [] {});
    EXPECT_EQ(IndexOf(differing, marked), TextsOf(differing).size());
    EXPECT_EQ(IndexOf(differing, "#c255,64,64,255#" + other.m_Name.Str()), TextsOf(differing).size());
    differing.Pick(IndexOf(differing, other.m_Name.Str()));
    EXPECT_EQ(first.GetController().GetFormation(), &other);
    EXPECT_EQ(second.GetController().GetFormation(), &other);
}
