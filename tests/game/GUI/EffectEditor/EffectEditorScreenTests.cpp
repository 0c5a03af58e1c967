#include "tests/game/GUI/EffectEditor/EffectEditorStage.h"

#include "COMMON/Factory/Factory.h"
#include "COMMON/Velloc/Controls/Shared/StepControl.h"
#include "game/Effects/BaseEffect.h"
#include "game/Effects/BaseSubEffect.h"
#include "game/Effects/Effect.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/GUI/Editor/EditorScreen.h"
#include "game/GameLogic/Game.h"
#include "tests/Support/Paths.h"

#include <filesystem>

namespace
{
using EffectEditorScreen = Testing::cEffectEditorStage;
} // namespace

TEST_F(EffectEditorScreen, KeyOpensItOverThePausedMapAndClosesIntoPlay)
{
    EXPECT_FALSE(cGame::Get().m_MenuPaused);
    PressKey();
    ASSERT_TRUE(Editor().IsActive());
    EXPECT_TRUE(Screen("Starmap").m_Active) << "the map stays beneath";
    EXPECT_TRUE(cGame::Get().m_MenuPaused);
    EXPECT_FALSE(Camera().m_CollisionEnabled);
    EXPECT_TRUE(AllDebugDisplays(true));
    EXPECT_TRUE(Said(cEffectEditorScreen::ACTIVATED_MESSAGE));

    PressKey();
    EXPECT_FALSE(Editor().IsActive());
    EXPECT_TRUE(Screen("Starmap").m_Active);
    EXPECT_FALSE(cGame::Get().m_MenuPaused);
    EXPECT_TRUE(Camera().m_CollisionEnabled);
    EXPECT_TRUE(AllDebugDisplays(false));
}

// The activation line stands on one line between the browse panel and the parameter panel: over the star map's room
// for messages it wrapped, and its end fell over the browse panel. The room itself lies between the panels, so that
// no other line runs over the browse list either.
TEST_F(EffectEditorScreen, TheActivationLineStandsWholeBetweenThePanels)
{
    PressKey();
    NextFrame(2);
    const auto& block = Control<cVellocText>("Floating/SystemMessage");
    const cVellocRect room = block.GetArea().GetRect();
    const cVellocRect browse = Control("EffectEditor/SESPanelBack").GetArea().GetRect();
    const cVellocRect parameters = Control("EffectEditor/APPListBox").GetArea().GetRect();
    cText::Get().SelectFont(block.GetFont().View());
    EXPECT_LE(cText::Get().GetTextWidth(cEffectEditorScreen::ACTIVATED_MESSAGE), room.width) << "the line wraps";
    EXPECT_NE(block.GetText().Find(CString("#") + cEffectEditorScreen::ACTIVATED_MESSAGE), -1)
        << "shown without blanks";
    EXPECT_GE(room.x, browse.x + browse.width);
    EXPECT_LE(room.x + room.width, parameters.x);
    // Other texts keep off the line's letters, and only off them.
    const auto rects = cGuiHelper::Get().GetShownMessageRects();
    ASSERT_FALSE(rects.empty());
    EXPECT_FLOAT_EQ(rects.back().m_Width, cText::Get().GetTextWidth(cEffectEditorScreen::ACTIVATED_MESSAGE));
}

TEST_F(EffectEditorScreen, KeyIsRefusedInANetworkGameAndUnderTheSolarSystemEditor)
{
    cGame::Get().m_SinglePlayer = 0;
    PressKey();
    EXPECT_FALSE(Editor().IsActive());
    EXPECT_FALSE(cGame::Get().m_MenuPaused);
    cGame::Get().m_SinglePlayer = 1;

    Press({KEY_CONTROL, KEY_ALT, 'E'});
    NextFrame(2);
    ASSERT_TRUE(cEditorScreen::Get().IsActive());
    PressKey();
    EXPECT_FALSE(Editor().IsActive());
}

// With nothing chosen the buttons that act on an effect or a sub-effect are hidden and the file line is bare.
TEST_F(EffectEditorScreen, PanelsShowOnlyWhatTheCurrentStateCanUse)
{
    PressKey();
    for (std::string_view name :
         {"SESPlayButton", "SESStopImage", "SESRepeatButton", "SESSaveButton", "SESReloadImage", "SESDeleteButton",
          "SESCreateButton", "SESLibImage", "SESVisibleButton", "SESTimeScaleOnImage", "KFLockImage"})
        EXPECT_FALSE(Editor().Control(name)->m_bVisible) << name;
    EXPECT_EQ(KindCast<cVellocText>(Editor().Control("ActualFileText"))->GetText(), CString("FileName: "));
}

// The way of the issue's check: by owner to the laser beam's shot, its sub-effects, and one's parameters.
TEST_F(EffectEditorScreen, BrowsesByOwnerToAnEffectAndItsSubEffectsAndBack)
{
    PressKey();
    using Rows = std::vector<std::string>;
    EXPECT_EQ(this->Rows("SESListBox"), (Rows{"ByOwner", "ByFile"}));
    EXPECT_EQ(Text("StatusBarText"), CString("SubEffect: Choose"));

    Choose("SESListBox", "ByOwner");
    EXPECT_EQ(this->Rows("SESListBox"), (Rows{".. BACK", "SpaceEntities", "Bullets"}));
    Choose("SESListBox", "Bullets");
    const Rows bullets = this->Rows("SESListBox");
    EXPECT_TRUE(std::ranges::is_sorted(bullets.begin() + 1, bullets.end())) << "sorted by name";
    Choose("SESListBox", "LaserBeam");
    EXPECT_EQ(Text("SESText"), CString("Effect List"));
    Choose("SESListBox", "BulletEntity::Shoot");
    ASSERT_TRUE(Editor().m_CurrentEffect);
    EXPECT_EQ(Editor().m_CurrentEffect->m_fileName, CString("effects/laser.inf"));
    EXPECT_EQ(Text("StatusBarText"), CString("SubEffect: Choose/ByOwner/Bullets/LaserBeam/laser"));
    EXPECT_EQ(Text("ActualFileText"), CString("FileName: effects/laser.inf"));
    EXPECT_EQ(Control<cVellocEditField>("SESTimeEditField").GetText(), CString("0.70"));
    EXPECT_TRUE(Control<cVellocControl>("TSHorizontalScrollBar").m_bVisible);
    EXPECT_TRUE(Control<cVellocControl>("SESSaveButton").m_bVisible);
    EXPECT_FALSE(Control<cVellocControl>("SESDeleteButton").m_bVisible) << "no sub-effect yet";

    const Rows subEffects = this->Rows("SESListBox");
    ASSERT_GE(subEffects.size(), 2u);
    Choose("SESListBox", "Sheath");
    ASSERT_TRUE(Editor().m_CurrentSubEffect);
    EXPECT_EQ(Editor().m_CurrentSubEffect->m_name, CString("Sheath"));
    EXPECT_EQ(this->Rows("SESListBox"), subEffects) << "the effect's rows stay listed";
    EXPECT_EQ(this->Rows("APPListBox"), (Rows{"Param", "Anim"}));
    EXPECT_TRUE(Control<cVellocControl>("SESVisibleButton").m_bVisible);
    EXPECT_TRUE(Control<cVellocControl>("SESDeleteButton").m_bVisible);
    Choose("APPListBox", "Anim");
    EXPECT_NE(Control<cVellocListBox>("APPListBox").FindLine("Width2"), cVellocListBox::NO_LINE);

    // Another sub-effect and back again: the panel opens where it was left.
    Choose("SESListBox", "Core");
    EXPECT_EQ(this->Rows("APPListBox"), (Rows{"Param", "Anim"}));
    Choose("SESListBox", "Sheath");
    EXPECT_EQ(Text("APPText"), CString("Anim"));

    // Back to the effect list of the type, with the row it was left at.
    Choose("SESListBox", ".. BACK");
    EXPECT_EQ(Text("SESText"), CString("Effect List"));
    EXPECT_FALSE(Editor().m_CurrentEffect);
    EXPECT_EQ(Control<cVellocListBox>("SESListBox").GetSelectedText(), CString("BulletEntity::Shoot"));
}

// One node stands for a definition under every folder that lists it, so that an edit shows through each way in.
TEST_F(EffectEditorScreen, AnEffectListedByOwnerAndByFileIsOneNode)
{
    PressKey();
    // A file directly in the top folder stands directly under ByFile.
    Choose("SESListBox", "ByFile");
    Choose("SESListBox", "laser");
    const cBaseEffect* byFile = Editor().m_CurrentEffect;
    ASSERT_TRUE(byFile);
    const auto* node = Editor().m_CurrentNode;
    EXPECT_EQ(Text("StatusBarText"), CString("SubEffect: Choose/ByFile/laser"));
    Choose("SESListBox", ".. BACK");
    Choose("SESListBox", ".. BACK");
    EXPECT_EQ(Text("StatusBarText"), CString("SubEffect: Choose"));

    Choose("SESListBox", "ByOwner");
    Choose("SESListBox", "Bullets");
    Choose("SESListBox", "LaserBeam");
    Choose("SESListBox", "BulletEntity::Shoot");
    EXPECT_EQ(Editor().m_CurrentEffect, byFile);
    EXPECT_EQ(Editor().m_CurrentNode, node);
    // Back goes to the folder that it was entered from this time.
    Choose("SESListBox", ".. BACK");
    EXPECT_EQ(Text("StatusBarText"), CString("SubEffect: Choose/ByOwner/Bullets/LaserBeam"));
}

TEST(EffectEditorPaths, ComponentsAndTitles)
{
    EXPECT_EQ(cEffectEditorScreen::GetPathComponent("effects/laser.inf", 0), CString("effects"));
    EXPECT_EQ(cEffectEditorScreen::GetPathComponent("effects/laser.inf", 1), CString("laser.inf"));
    EXPECT_EQ(cEffectEditorScreen::GetPathComponent("effects/laser.inf", 2), CString());
    EXPECT_EQ(cEffectEditorScreen::GetPathComponent("a/b\\c", 1), CString("c")) << "a back-slash is sought first";
    EXPECT_EQ(cEffectEditorScreen::GetEffectTitle("Effects\\Sub/laser.inf"), CString("laser"));
    EXPECT_EQ(cEffectEditorScreen::GetEffectTitle("effects/noextension"), CString());
}

// The issue's way through Visible, Save and Reload, on a copy of the effect files.
TEST_F(EffectEditorScreen, VisibleShowsAtOnceAndSaveAndReloadGoThroughTheFile)
{
    namespace fs = std::filesystem;
    fs::remove("effects");
    fs::copy(Testing::DistDirectory() / "effects", "effects", fs::copy_options::recursive);
    PressKey();
    for (const char* row : {"ByOwner", "Bullets", "LaserBeam", "BulletEntity::Shoot", "Sheath"})
        Choose("SESListBox", row);
    cBaseEffect& laser = *Editor().m_CurrentEffect;
    ASSERT_EQ(laser.m_fileName, CString("effects/laser.inf"));
    const cBaseSubEffect* sheath = Editor().m_CurrentSubEffect;
    ASSERT_TRUE(sheath && sheath->m_visible.Get());

    Click("SESVisibleButton");
    EXPECT_FALSE(sheath->m_visible.Get()) << "the running beams read the definition itself";
    EXPECT_TRUE(Said("SubEffect hide"));
    EXPECT_TRUE(Control<cVellocControl>("SESVisibleOffImage").m_bVisible);
    EXPECT_FALSE(Control<cVellocControl>("SESVisibleOnImage").m_bVisible);

    Click("SESSaveButton");
    EXPECT_TRUE(Said("Save"));
    const cBaseEffect saved("effects/laser.inf");
    ASSERT_FALSE(saved.m_subEffectDefs.IsEmpty());
    EXPECT_EQ(saved.m_subEffectDefs[0]->m_name, CString("Sheath"));
    EXPECT_FALSE(saved.m_subEffectDefs[0]->m_visible.Get());
    EXPECT_EQ(saved.m_duration, 70);

    // An edit left unsaved is lost by Reload, which reads what was saved and lists the effect's rows again.
    laser.m_duration = 123;
    const auto rows = this->Rows("SESListBox");
    Click("SESReloadButton");
    EXPECT_TRUE(Said("Reload"));
    EXPECT_EQ(laser.m_duration, 70);
    EXPECT_FALSE(laser.m_subEffectDefs[0]->m_visible.Get());
    EXPECT_EQ(Editor().m_CurrentEffect, &laser);
    EXPECT_FALSE(Editor().m_CurrentSubEffect);
    EXPECT_EQ(this->Rows("SESListBox"), rows);
    EXPECT_EQ(Text("SESText"), CString("SubEffect List"));
}

TEST_F(EffectEditorScreen, TimeScaleAndRepeatButtonsToggleAndSaySo)
{
    PressKey();
    for (const char* row : {"ByFile", "laser"})
        Choose("SESListBox", row);
    ASSERT_TRUE(Editor().m_TimeScale) << "on when the tree is built";
    Click("SESTimeScaleButton");
    EXPECT_FALSE(Editor().m_TimeScale);
    EXPECT_TRUE(Said("Time scale off"));
    EXPECT_TRUE(Control<cVellocControl>("SESTimeScaleOffImage").m_bVisible);
    EXPECT_FALSE(Control<cVellocControl>("SESTimeScaleOnImage").m_bVisible);

    Click("SESRepeatButton");
    EXPECT_TRUE(Editor().m_Repeat);
    EXPECT_TRUE(Said("Repeat on"));
    Click("SESRepeatButton");
    EXPECT_FALSE(Editor().m_Repeat);
    EXPECT_TRUE(Said("Repeat off"));
}

// A new name in the name field renames the row and the section that the sub-effect is saved under; an emptied
// field renames nothing.
TEST_F(EffectEditorScreen, NameFieldRenamesTheSubEffect)
{
    PressKey();
    for (const char* row : {"ByFile", "laser", "Core"})
        Choose("SESListBox", row);
    const cBaseSubEffect* core = Editor().m_CurrentSubEffect;
    ASSERT_TRUE(core);
    auto& field = Control<cVellocEditField>("SESNameEditField");

    Click("SESNameEditField");
    for (size_t i = 0; i < std::string_view("Core").size(); ++i)
        Press(KEY_BACKSPACE);
    Type("Glow");
    Press(KEY_ENTER);
    EXPECT_EQ(field.GetText(), CString("Glow"));
    EXPECT_EQ(core->m_name, CString("Glow"));
    const auto rows = this->Rows("SESListBox");
    EXPECT_NE(std::ranges::find(rows, "Glow"), rows.end());
    EXPECT_EQ(std::ranges::find(rows, "Core"), rows.end());
    EXPECT_EQ(Editor().m_CurrentSubEffect, core) << "still the one shown";

    for (int i = 0; i < 4; ++i)
        Press(KEY_BACKSPACE);
    Press(KEY_ENTER);
    EXPECT_EQ(core->m_name, CString("Glow"));
}

// While the game stands, the slider moves every running copy of the effect to its point of the duration.
TEST_F(EffectEditorScreen, TimeSliderSetsTheRunningCopiesTime)
{
    tProductPtr<> product = cFactory::Get().CreateProduct("LaserBeam");
    auto* beam = KindCast<cBulletEntity>(product.get());
    ASSERT_TRUE(beam && beam->GetEffects());
    cEffect* shot = beam->GetEffects()->PlayAndStartByName("BulletEntity::Shoot", true);
    ASSERT_TRUE(shot);

    PressKey();
    for (const char* row : {"ByFile", "laser"})
        Choose("SESListBox", row);
    auto& slider = Control<cVellocStepControl>("TSHorizontalScrollBar");
    ASSERT_GT(slider.m_Steps, 1);
    // The slider stands at whole steps; its last one is short of the end.
    for (const int step : {slider.m_Steps / 2, 0, 1, slider.m_Steps - 1})
    {
        slider.SetPosition(static_cast<float>(step));
        const float fraction = static_cast<float>(step) / static_cast<float>(slider.m_Steps);
        EXPECT_NEAR(shot->GetTime() - shot->GetStartTime(), fraction * 70, 0.01f) << step;
    }
}
