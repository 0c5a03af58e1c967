#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/GUI/GameScreen.h"
#include "game/GUI/Research/ResearchScreen.h"
#include "game/GUI/TechTree/TechTreeScreen.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Velloc/Support/VellocDriver.h"
#include "tests/game/Entities/Support/StarterContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace
{
/// The interface of the content in use, afresh.
void LoadInterface()
{
    cText::Get().LoadFonts();
    cVelloc::Destroy();
    cVelloc::Create("inf/velloc/velloc.in2");
}

/// The starter content's interface, on the null device.
void LoadStarterInterface()
{
    Testing::UseStarterContent();
    LoadInterface();
}
} // namespace

// The tree screen over the starter content: its controls, the pictures and materials of every icon and edge.
TEST(TechTreeScreenContent, TheStarterContentHoldsEveryControlPictureAndTree)
{
    cManualClock clock;
    cNullGraphics graphics;
    LoadStarterInterface();
    ClearMissingInterfaceParts();

    const cTechTreeScreen& screen = cTechTreeScreen::Get();
    EXPECT_TRUE(GetMissingInterfaceParts().empty()) << GetMissingInterfaceParts().front().Str();
    ASSERT_EQ(screen.Trees.size(), 8u);
    const cTechTree& ships = *screen.Trees[0];
    ASSERT_FALSE(ships.Nodes.empty());
    EXPECT_EQ(ships.Nodes[0]->Icons.size(), 1u);
    EXPECT_GT(ships.Nodes[0]->IconSize.x, 0);
    // Every icon and edge has its picture on its first stage.
    const auto hasPicture = [](const cEffectScreenQuad& shape) {
        return shape.m_pass.GetLayerCount() > 0 && shape.m_pass.GetLayer(0).GetTexture();
    };
    EXPECT_TRUE(hasPicture(*ships.Nodes[0]->Icons[0]));
    for (const cEffectScreenLine* edge : {&screen.EdgeDefault, &screen.EdgeSelect, &screen.EdgeResearch})
        EXPECT_TRUE(hasPicture(*edge));
    EXPECT_FALSE(screen.Trees[2]->Infos.empty()) << "the quantum weapons have a label and no inventions yet";

    cTechTreeScreen::Destroy();
    cVelloc::Destroy();
}

// Each category button has a light in the screen's model that comes with the mouse, and the chosen category's stays on
// after the mouse has left it. A text button's caption plays the button's tracks too, which once put it out. The
// buttons are locked while the screen comes in; one that the pointer rests on meanwhile lights once they unlock.
TEST(TechTreeScreenContent, TheChosenCategoryKeepsItsLightAndAnotherLightsOnlyUnderTheMouse)
{
    Testing::UseStarterContent();
    for (const bool restsOnButton : {false, true})
    {
        SCOPED_TRACE(restsOnButton ? "the pointer rests on a button as the screen comes in" : "the pointer is away");
        cManualClock clock;
        cNullGraphics graphics;
        LoadInterface();
        cVellocDriver driver(clock);
        cResearchScreen& research = cResearchScreen::Get();
        research.m_nArea = 0;
        cTechTreeScreen& screen = cTechTreeScreen::Get();
        const auto light = [&](int button) {
            const auto* node =
                KindCast<c3dNode>(screen.m_Screen->GetModel()->FindNode("Light" + std::to_string(button)));
            return node->GetScale().x;
        };

        if (restsOnButton)
            driver.Move("TechTree/EquipmentButton");
        screen.m_Screen->Activate();
        if (!restsOnButton)
            driver.Move({600, 580});
        driver.Wait(2s);
        EXPECT_GT(light(1), 0.9F) << "the ships' button lights once the screen is in";
        EXPECT_EQ(light(2) > 0.9F, restsOnButton);

        driver.Move("TechTree/EquipmentButton");
        driver.Wait(500ms);
        EXPECT_GT(light(2), 0.9F) << "under the mouse";
        driver.Click("TechTree/EquipmentButton");
        driver.Move({600, 580});
        driver.Wait(500ms);
        EXPECT_EQ(research.m_nArea, cTechTreeScreen::AreaOfCategory(1));
        EXPECT_GT(light(2), 0.9F) << "the chosen category keeps its light";
        EXPECT_LT(light(1), 0.1F) << "the category left puts its light out";

        screen.m_Screen->Deactivate();
        cTechTreeScreen::Destroy();
        cResearchScreen::Destroy();
        cVelloc::Destroy();
    }
}

// Nodes that one empire sees together need room for their labels on a turning tree. The nodes of one branch (one node
// on the innermost orbit and all it leads to) are seen together; two that share an orbit stand at least the tree's
// usual 36 degrees apart, or one of their labels covers the other whenever the tree turns their chord level.
TEST(TechTreeScreenContent, NodesOfOneBranchOnOneOrbitStandFarEnoughApartForTheirLabels)
{
    cManualClock clock;
    cNullGraphics graphics;
    LoadStarterInterface();

    const auto collect = [](const auto& self, const cTechTreeNode& node,
                            std::vector<const cTechTreeNode*>& into) -> void {
        into.push_back(&node);
        for (const std::unique_ptr<cTechTreeNode>& child : node.Children)
            self(self, *child, into);
    };
    const cTechTreeScreen& screen = cTechTreeScreen::Get();
    for (size_t tree = 0; tree < screen.Trees.size(); ++tree)
        for (const std::unique_ptr<cTechTreeNode>& branch : screen.Trees[tree]->Nodes)
        {
            std::vector<const cTechTreeNode*> nodes;
            collect(collect, *branch, nodes);
            for (size_t a = 0; a < nodes.size(); ++a)
                for (size_t b = a + 1; b < nodes.size(); ++b)
                {
                    if (nodes[a]->Radius != nodes[b]->Radius)
                        continue;
                    const float apart = std::fmod(std::fabs(nodes[a]->Angle - nodes[b]->Angle), 360.0F);
                    EXPECT_GE(std::min(apart, 360 - apart), 36.0F - 0.01F)
                        << "tree " << tree << ": " << nodes[a]->InventionID.Str() << " and "
                        << nodes[b]->InventionID.Str();
                }
        }

    cTechTreeScreen::Destroy();
    cVelloc::Destroy();
}
