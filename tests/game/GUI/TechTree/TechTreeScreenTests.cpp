#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/Velloc/KeyStates.h"
#include "COMMON/Velloc/VellocToolTip.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/EntityAssistantClasses/NeededInventions.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/Research/ResearchScreen.h"
#include "game/GUI/TechTree/TechTreeScreen.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr const char* TREES = R"(
[techtree]
{
    [Ships]
    {
        [Orbit]
        {
            [Circle] { Radius = 40 Color = 10, 20, 30, 40 }
            [Circle] { }
            [Ring] { Radius = 5 }
        }
        [orbit] { [Circle] { Radius = 70 } }
        [Node]
        {
            [hull]
            {
                Angle = 10
                Angle = 90
                Radius = 100
                InventionID = "Hull"
                [drive] { Radius = 50 InventionID = "Drive" [beyond] { InventionID = "Beyond" } }
                [blank] { [hidden] { InventionID = "Hull" } }
            }
        }
        [Info] { [#iTOOL_219#] { IconPos = 10 TextColor = 1, 2, 3, 4 } }
    }
    [Equipment] { }
})";

constexpr const char* SCREENS = R"(
    [Starmap] { [Map] { type = "Text" TwoDArea = 0, 0, 800, 600 } }
    [Research] { [Draw] { type = "Text" TwoDArea = 0, 0, 1, 1 } }
    [TechTree]
    {
        [ShipTechButton] { type = "Button" TwoDArea = 36, 70, 150, 40 }
        [EquipmentButton] { type = "Button" TwoDArea = 36, 124, 150, 40 }
        [QuantumButton] { type = "Button" TwoDArea = 36, 178, 150, 40 }
        [ProtonButton] { type = "Button" TwoDArea = 36, 232, 150, 40 }
        [IonButton] { type = "Button" TwoDArea = 36, 286, 150, 40 }
        [MissileButton] { type = "Button" TwoDArea = 36, 340, 150, 40 }
        [PlanetTechButton] { type = "Button" TwoDArea = 36, 394, 150, 40 }
        [SociologyAndSpyButton] { type = "Button" TwoDArea = 36, 448, 150, 40 }
        [Window] { type = "Button" TwoDArea = 200, 100, 400, 300 }
        [BackButton] { type = "Button" TwoDArea = 30, 548, 120, 37 }
    })";

/// A window of 400 x 300 whose middle is (400, 250), in frames of that length.
cTechTreeView WindowView(float dt = 0)
{
    cTechTreeView view;
    view.X = 200;
    view.Y = 100;
    view.W = 400;
    view.H = 300;
    view.Dt = dt;
    return view;
}

/// The tree screen beside the research screen, over the group stage's world, where the player leads "Red"; the tree
/// file is the one above.
class TechTreeScreen : public testing::Test, public Testing::cGroupStage
{
protected:
    TechTreeScreen()
    {
        Testing::WriteFile(cTechTreeScreen::TREE_FILE, TREES);
        Testing::WriteBoxModel("gfx/interface/research/research.bmod");
        Testing::WriteBoxModel("gfx/interface/screenselect/back.bmod");
        for (const char* emblem : {"equipment", "ion", "missile", "planet", "proton", "quantum", "ship", "sociology"})
            Testing::WriteBoxModel(std::string("gfx/interface/research/belso_logok/") + emblem + ".bmod");
        m_Hull = &Make(Red(), "Hull");
        m_Drive = &Make(Red(), "Drive");
        Make(Blue(), "Hull");
        Testing::LoadInterface(SCREENS);
        m_Research = &cResearchScreen::Get();
        m_Tree = &cTechTreeScreen::Get();
    }

    ~TechTreeScreen() override
    {
        cTechTreeScreen::Destroy();
        cResearchScreen::Destroy();
        cGuiHelper::Destroy();
    }

    cInvention& Make(cEmpire& owner, const char* name)
    {
        m_Inventions.emplace_back(new cInvention);
        cInvention& invention = *m_Inventions.back();
        invention.AssignNewID();
        invention.SetStringID(name);
        invention.m_Name = name;
        invention.SetOwner(&owner);
        invention.m_State = INVENTION_RESEARCHABLE;
        return invention;
    }

    cTechTreeNode& Hull() const { return *m_Tree->Trees.at(0)->Nodes.at(0); }

    /// Gives the drive's node an icon that the mouse can reach, and a view in frames of 0.1 s with the window's tool
    /// tip.
    cTechTreeView ViewWithDriveIcon() const
    {
        cTechTreeNode& drive = *Hull().Children[0];
        drive.Icons.push_back(std::make_unique<cEffectBillboard>());
        drive.IconSize = {20, 20};
        cTechTreeView view = WindowView(0.1F);
        view.ToolTip = &m_Tree->m_pWindow->GetToolTip();
        return view;
    }

    std::vector<tProductPtr<cInvention>> m_Inventions;
    cInvention* m_Hull = nullptr;
    cInvention* m_Drive = nullptr;
    cResearchScreen* m_Research = nullptr;
    cTechTreeScreen* m_Tree = nullptr;
};

TEST_F(TechTreeScreen, ReadsCategoriesByExactNamesBelowTheRootSection)
{
    ASSERT_EQ(m_Tree->Trees.size(), 2u);
    const cTechTree& ships = *m_Tree->Trees[0];
    EXPECT_EQ(ships.Name, "Ships");
    EXPECT_EQ(m_Tree->Trees[1]->Name, "Equipment");
    // "Ring" below Orbit and the section "orbit" are not orbits; a circle without keys is at 0 in opaque white.
    ASSERT_EQ(ships.Circles.size(), 2u);
    EXPECT_EQ(ships.Circles[0]->Radius, 40);
    EXPECT_EQ(ships.Circles[0]->Color, argb(40, 10, 20, 30));
    EXPECT_EQ(ships.Circles[1]->Radius, 0);
    EXPECT_EQ(ships.Circles[1]->Color, ArgbWhite);
    ASSERT_EQ(ships.Infos.size(), 1u);
    EXPECT_EQ(ships.Infos[0]->Text, "#iTOOL_219#");
    EXPECT_EQ(ships.Infos[0]->IconPos, tVec2<float>(10, 0));
    EXPECT_EQ(ships.Infos[0]->TextColor, argb(4, 1, 2, 3));
    const cTechTreeNode& hull = Hull();
    EXPECT_EQ(hull.Angle, 90) << "the later of two keys wins";
    EXPECT_EQ(hull.InventionID, "Hull");
    ASSERT_EQ(hull.Children.size(), 2u);
    EXPECT_EQ(hull.Children[0]->Name, "drive");
    EXPECT_EQ(hull.Children[0]->Children.at(0)->Name, "beyond");
    EXPECT_EQ(ships.Openness, 0);
}

TEST_F(TechTreeScreen, RefusesAColourOfOtherThanFourNumbersByName)
{
    for (const char* colour : {"1, 2, 3", "1, 2, 3, 4, 5"})
    {
        const std::string text = std::string("[TechTree] { [A] { [Orbit] { [Circle] { Color = ") + colour + " } } } }";
        cTechTreeScreen& screen = *m_Tree;
        try
        {
            screen.LoadTree(cInfAnalyzer::FromText(text, "TechTree.inf").GetRootSection());
            FAIL() << colour;
        }
        catch (const cException& error)
        {
            EXPECT_NE(std::string(error.what()).find("Circle"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("Color"), std::string::npos) << error.what();
        }
    }
}

TEST(TechTreeColour, ReadsNumbersBeyondTheIntegersAsTheNearestOfThem)
{
    // Each channel keeps the low 8 bits of its whole number, whatever a modder's file holds.
    struct Case
    {
        const char* colour;
        argb expected;
    };
    for (const Case& c :
         {Case{"10, 20.9, 30, 255", argb(255, 10, 20, 30)}, Case{"99999999999, 1, 2, 3", argb(3, 255, 1, 2)},
          Case{"-99999999999, 1, 2, 3", argb(3, 0, 1, 2)},
          Case{"1, 2, 3, 1000000000000000000000000000000", argb(255, 1, 2, 3)}})
    {
        const cInfAnalyzer inf = cInfAnalyzer::FromText(std::string("[Circle] { Color = ") + c.colour + " }", "T.inf");
        const cIASection& circle = *inf.GetRootSection().GetSection("Circle");
        EXPECT_EQ(ReadTechTreeColor(*circle.GetItem("Color"), circle), c.expected) << c.colour;
    }
}

TEST_F(TechTreeScreen, PlacesNodesOnBreathingOrbitsThatTurnClockwise)
{
    cTechTreeView view = WindowView();
    const cTechTreeNode& hull = Hull();
    // At 90 degrees, straight down from the centre (400, 250), by half the height times the breathing radius.
    const float reach = (100 + std::cos(2.0F)) / 2;
    tVec2<float> at = hull.GetScreenPos(view);
    EXPECT_NEAR(at.x, 400, 1e-3);
    EXPECT_NEAR(at.y, 250 + 300 * reach / 100, 1e-3);
    // A node's place never depends on its parent's; half a tree's unfolding halves its offset from the centre line.
    view.ScaleY = 0.5F;
    view.Rotation = 180;
    view.Time = 1;
    at = hull.Children[0]->GetScreenPos(view);
    EXPECT_NEAR(at.x, 400 - 400 * (50 + std::cos(2.0F)) / 2 / 100, 1e-3);
    EXPECT_NEAR(at.y, 250, 1e-3);
    view.Rotation = 90;
    at = hull.GetScreenPos(view);
    EXPECT_NEAR(at.x, 400 - 400 * (100 + std::cos(3.0F)) / 2 / 100, 1e-3) << "a quarter turn on, at the left";
    EXPECT_NEAR(at.y, 250, 1e-3);
}

TEST_F(TechTreeScreen, BindsNodesToTheLocalEmpireAndRebindsAfterForgetting)
{
    GetWorld().SetOwnEmpire(&Red());
    cTechTreeNode& hull = Hull();
    EXPECT_EQ(hull.GetInvention(), m_Hull);
    EXPECT_EQ(hull.Children[0]->GetInvention(), m_Drive);
    EXPECT_EQ(hull.Children[0]->Children[0]->GetInvention(), nullptr) << "no invention of that name";
    EXPECT_EQ(hull.Children[1]->GetInvention(), nullptr) << "no InventionID";
    m_Hull->m_BaseReqName = "Drive";
    hull.ForgetInvention();
    EXPECT_EQ(hull.GetInvention(), m_Hull);
    EXPECT_EQ(hull.BaseRequirement, m_Drive);

    GetWorld().SetOwnEmpire(&Blue());
    EXPECT_NE(hull.GetInvention(), m_Hull) << "another local empire binds again";
    EXPECT_EQ(hull.GetInvention()->GetOwner(), &Blue());
    EXPECT_EQ(hull.Children[0]->GetInvention(), nullptr);
}

TEST_F(TechTreeScreen, CategoriesAreTheResearchScreensAreas)
{
    struct sCase
    {
        int m_Category;
        int m_Area;
    };
    for (const sCase& row :
         {sCase{0, 0}, sCase{1, 5}, sCase{2, 3}, sCase{3, 2}, sCase{4, 1}, sCase{5, 4}, sCase{6, 6}, sCase{7, 7}})
    {
        m_Tree->SelectCategory(row.m_Category);
        EXPECT_EQ(m_Research->m_nArea, row.m_Area) << row.m_Category;
        EXPECT_EQ(m_Tree->GetCurrentCategory(), row.m_Category);
    }
    m_Research->m_nArea = 1;
    EXPECT_EQ(m_Tree->GetCurrentCategory(), 4);
    m_Research->m_nArea = cResearchScreen::NO_AREA;
    EXPECT_EQ(m_Tree->GetCurrentCategory(), 0) << "an area outside them";
    // Releasing the button changes no area.
    m_Research->m_nArea = 3;
    m_Tree->SelectCategory(-1);
    EXPECT_EQ(m_Research->m_nArea, 3);
}

TEST_F(TechTreeScreen, TheButtonsSwitchCategoryAndBackClearsTheSelection)
{
    m_Research->m_nArea = 0;
    cVellocControl* ion = m_Tree->m_Screen->FindControl("IonButton");
    ASSERT_NE(ion, nullptr);
    EXPECT_FALSE(ion->m_bEnabled) << "locked until the screen has come in";
    ion->m_Events.Fire(EventButtonPressed);
    EXPECT_EQ(m_Research->m_nArea, 1);

    m_Research->m_pSelectedInvention = m_Hull;
    m_Tree->m_Screen->FindControl("BackButton")->m_Events.Fire(EventButtonPressed);
    EXPECT_EQ(m_Research->m_pSelectedInvention, nullptr);
    EXPECT_EQ(cGuiHelper::Get().m_RequestedScreen, SCREEN_RESEARCH);
}

TEST_F(TechTreeScreen, DeactivationDropsEveryBinding)
{
    GetWorld().SetOwnEmpire(&Red());
    ASSERT_EQ(Hull().GetInvention(), m_Hull);
    m_Tree->m_Screen->Activate();
    m_Tree->m_Screen->Deactivate();
    EXPECT_EQ(Hull().Invention, nullptr);
    EXPECT_EQ(Hull().Children[0]->Invention, nullptr);
}
TEST_F(TechTreeScreen, TheInventionUnderTheMouseLightsItsPathNamesItAndIsPickedByARightClick)
{
    GetWorld().SetOwnEmpire(&Red());
    m_Hull->m_State = INVENTION_RESEARCHED;
    m_Drive->m_Description = "Faster.";
    m_Drive->m_ResearchPrice = 40;
    cTechTree& tree = *m_Tree->Trees[0];
    cTechTreeNode& drive = *Hull().Children[0];
    cVellocToolTip& tip = m_Tree->m_pWindow->GetToolTip();
    const cTechTreeView view = ViewWithDriveIcon();
    const auto frame = [&] {
        tip.SetText("", false);
        tree.Draw(view, true);
    };
    frame();
    frame();
    EXPECT_EQ(tip.GetText(), "") << "the mouse is elsewhere";
    EXPECT_EQ(drive.Hover, 0);

    // The hover follows the quads of the frame before; the path lights at 5 a second.
    MouseState().m_Position = drive.Icons[0]->m_pos;
    frame();
    EXPECT_EQ(drive.Hover, 1);
    EXPECT_EQ(Hull().Hover, 2);
    EXPECT_FLOAT_EQ(drive.Highlight, 0.5F);
    frame();
    EXPECT_FLOAT_EQ(drive.Highlight, 1);
    EXPECT_EQ(tip.GetText(), "#c255,255,255,255#Drive");
    OnKeyDown(KEY_LEFT_BUTTON);
    frame();
    EXPECT_EQ(tip.GetText(), "#c255,255,255,255#Drive#b##aleft##w250##c192,192,192,255#Faster.#b##c224,224,224,255##i"
                             "TOOL_219#: 0#b##iTOOL_220#: $40");
    OnKeyUp(KEY_LEFT_BUTTON);
    OnKeyDown(KEY_RIGHT_BUTTON);
    frame();
    EXPECT_EQ(m_Research->m_pSelectedInvention, m_Drive);
    OnKeyUp(KEY_RIGHT_BUTTON);
    ClearKeyStates();

    // An invention below one that is not shown in full, with a base requirement, answers no mouse.
    m_Hull->m_State = INVENTION_RESEARCHABLE;
    m_Hull->m_PlayerViewState = PLAYER_VIEW_HIDDEN;
    m_Drive->m_BaseReqName = "Hull";
    m_Research->m_pSelectedInvention = nullptr;
    drive.ForgetInvention();
    OnKeyDown(KEY_RIGHT_BUTTON);
    frame();
    frame();
    EXPECT_EQ(drive.Hover, 0);
    EXPECT_EQ(m_Research->m_pSelectedInvention, nullptr);
    EXPECT_EQ(tip.GetText(), "");
    ClearKeyStates();
}

TEST_F(TechTreeScreen, TheToolTipOfAnInventionNamesWhatItStillNeeds)
{
    GetWorld().SetOwnEmpire(&Red());
    cInvention& armour = Make(Red(), "Armour");
    for (const std::pair<cInvention*, cInvention*>& alternatives :
         std::initializer_list<std::pair<cInvention*, cInvention*>>{{m_Hull, nullptr}, {&armour, m_Hull}})
    {
        tProductPtr<cNeededInventions> set(new cNeededInventions);
        set->AssignNewID();
        set->m_Invention1 = alternatives.first;
        set->m_Invention2 = alternatives.second;
        m_Drive->AddNeededInventionSet(std::move(set));
    }
    cTechTree& tree = *m_Tree->Trees[0];
    cTechTreeNode& drive = *Hull().Children[0];
    cVellocToolTip& tip = m_Tree->m_pWindow->GetToolTip();
    const cTechTreeView view = ViewWithDriveIcon();
    // The hover follows the quads of the frame before.
    const auto shown = [&] {
        for (int frame = 0; frame < 4; ++frame)
        {
            tip.SetText("", false);
            tree.Draw(view, true);
            MouseState().m_Position = drive.Icons[0]->m_pos;
        }
        return std::string(tip.GetText().Str());
    };
    EXPECT_EQ(shown(), "#c255,255,255,255#Drive#b##c255,208,128,255##iTOOL_221#: Hull, Armour #iTOOL_222# Hull");
    m_Hull->m_State = INVENTION_RESEARCHED;
    EXPECT_EQ(shown(), "#c255,255,255,255#Drive") << "what is researched is needed no more";
}

// A node whose invention the player's empire lacks is left out with everything below it, even an invention that the
// empire has, and its edges with it.
TEST_F(TechTreeScreen, ANodeWithoutItsInventionHidesItsWholeSubtree)
{
    GetWorld().SetOwnEmpire(&Red());
    cTechTreeNode& drive = *Hull().Children[0];
    cTechTreeNode& hidden = *Hull().Children[1]->Children[0];
    ASSERT_EQ(hidden.GetInvention(), m_Hull);
    for (cTechTreeNode* node : {&drive, &hidden})
    {
        node->Icons.push_back(std::make_unique<cEffectBillboard>());
        node->IconSize = {20, 20};
    }
    const tVec2<float> unplaced = hidden.Icons[0]->m_pos;
    const cTechTreeView view = WindowView(0.1F);
    MouseState().m_Position = unplaced;
    for (int frame = 0; frame < 2; ++frame)
        m_Tree->Trees[0]->Draw(view, true);
    EXPECT_FALSE(drive.Icons[0]->m_pos == unplaced) << "the drive is drawn";
    EXPECT_TRUE(hidden.Icons[0]->m_pos == unplaced) << "below a node without an invention";
    EXPECT_EQ(hidden.Hover, 0);
    EXPECT_FLOAT_EQ(hidden.Highlight, 0);
}
} // namespace
