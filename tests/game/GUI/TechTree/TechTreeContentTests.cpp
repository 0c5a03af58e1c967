#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Velloc/Velloc.h"
#include "game/GUI/GameScreen.h"
#include "game/GUI/TechTree/TechTreeScreen.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/game/Entities/Support/StarterContent.h"

#include <gtest/gtest.h>

// The tree screen over the starter content: its controls, the pictures and materials of every icon and edge.
TEST(TechTreeScreenContent, TheStarterContentHoldsEveryControlPictureAndTree)
{
    cManualClock clock;
    cNullGraphics graphics;
    Testing::UseStarterContent();
    cText::Get().LoadFonts();
    cVelloc::Destroy();
    cVelloc::Create("inf/velloc/velloc.in2");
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
