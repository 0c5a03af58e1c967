#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Gpu/NullDevice.h"
#include "COMMON/Platform/Gpu/Vertices.h"
#include "COMMON/Platform/Window/KeyCodes.h"
#include "COMMON/System/DirFinder.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Profiler.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocScrollBar.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Objects/BackgroundSphere.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/Editor/EditorEntities.h"
#include "game/GUI/Editor/EditorItem.h"
#include "game/GUI/Editor/EditorScreen.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/SaveSlots.h"
#include "game/GUI/ScreensGameUI.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GUI/Start/CameraAnimator.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Simulation.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/StarterContent.h"

#include <fmt/printf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

namespace fs = std::filesystem;

namespace
{
constexpr const char* TARROW = "game_inf/Levels/Tarrow/level.inf";
constexpr const char* TARROW_SYSTEM = "game_inf/Levels/Tarrow/Tarrow.inf";
constexpr const char* CROSSING = "game_inf/Levels/Crossing/level.inf";

/// The star map of a starter level with the editor above it, on the interface of the starter content.
class EditorScreen : public cVellocTest
{
protected:
    EditorScreen()
    {
        SetGameUI(&m_UI);
        cText::Get().LoadFonts();
        cVelloc::Destroy();
        cVelloc::Create("inf/velloc/velloc.in2");
        StartSimulation();
        cStarmapScreen::Get();
        cMessageScreen::Get();
    }

    ~EditorScreen() override
    {
        if (cGame* game = cGame::GetIfExists())
            game->CloseWorld();
        cEditorScreen::Destroy();
        cStarmapScreen::Destroy();
        SetGameUI(nullptr);
    }

    void Play(const char* level)
    {
        cGame::Get().StartLevel(level, cWorld::GAME_MODE_MULTI, 1, 0, "");
        cGame::Get().StartPlay();
        Screen("Starmap").Activate();
        NextFrame(2);
    }

    /// As the star map's key does it.
    void Open()
    {
        Press({KEY_CONTROL, KEY_ALT, 'E'});
        NextFrame(2);
    }

    cEditorScreen& Editor() const { return cEditorScreen::Get(); }

    void ChoosePrototype(const char* name)
    {
        auto& list = Control<cVellocListBox>("BaseEntityListBox");
        list.m_Cursor = list.FindLine(name);
        ASSERT_NE(list.m_Cursor, cVellocListBox::NO_LINE) << name;
    }

    /// On Tarrow, with the editor open; it comes selected.
    cSpaceEntity* PlaceCorvette()
    {
        Play(TARROW);
        Open();
        Editor().m_CursorPoint = {100, 100, 0};
        ChoosePrototype("Corvette");
        Editor().OnCreatePressed();
        return Editor().GetSelectedEntity();
    }

    static cSpaceEntity* Find(const CString& stringID) { return ProductsNamed<cSpaceEntity>(stringID).First(); }

    /// On Tarrow, with the editor open: the keys of its home world, a planet with a dozen of them.
    cVellocListBox& ShowKeysOfAshar()
    {
        Play(TARROW);
        Open();
        Editor().SelectEntity(Find("ashar"));
        Editor().RefreshEntityPanel();
        return Control<cVellocListBox>("PropEntityListBox");
    }

    static std::string Read(const char* file) { return Testing::ReadFile(file); }

    /// The editor's box as it reads, without the smaller font that a long report takes.
    CString Info() const
    {
        const std::string text = Control<cVellocText>("InfoBoxText").GetText().Str();
        if (!text.starts_with("#f"))
            return text;
        const size_t end = text.find('#', 1);
        return end == std::string::npos ? text : text.substr(end + 1);
    }

    /// What a level file decides of each space entity. A sky follows the camera.
    static std::vector<std::string> Snapshot()
    {
        std::vector<std::string> lines;
        for (const cSpaceEntity& entity : AllProducts<cSpaceEntity>())
        {
            if (KindCast<cBackgroundSphere>(&entity))
                continue;
            const tVec3<float> p = entity.GetPosition();
            const tVec3<float>& s = entity.GetSize();
            const quat& r = entity.GetRotation();
            lines.push_back(fmt::sprintf("%s %s %s %g %g %g %g %g %g %g %g %g %g", entity.GetStringID().Str(),
                                         entity.GetBase() ? entity.GetBase()->GetName().Str() : "",
                                         entity.GetOwner() ? entity.GetOwner()->GetStringID().Str() : "", p.x, p.y, p.z,
                                         s.x, s.y, s.z, r.x, r.y, r.z, r.w));
        }
        std::ranges::sort(lines);
        return lines;
    }

    bool m_Prepared = (Testing::UseStarterContent(), true);
    cScreensGameUI m_UI;
};
} // namespace

TEST_F(EditorScreen, OpensOverTheStarmapOnTheLevelAsItsFilesHaveItAndClosesIntoPlay)
{
    Play(TARROW);
    const int mode = cWorld::Get().m_GameMode;
    EXPECT_TRUE(Editor().IsUsable()) << Editor().GetSettingsError().Str();
    Open();
    ASSERT_TRUE(Editor().IsActive());
    ASSERT_TRUE(cWorld::GetIfExists()) << Control<cVellocText>("InfoBoxText").GetText().Str();
    EXPECT_TRUE(Screen("Starmap").m_Active);
    EXPECT_EQ(cWorld::Get().m_GameMode, cWorld::GAME_MODE_EDITOR);
    EXPECT_EQ(Editor().m_SolarSystemFile, CString("game_inf/Levels/Tarrow/Tarrow.inf"));
    EXPECT_FALSE(Editor().m_Modified) << "the shipped file is of version 2";
    EXPECT_EQ(Control<cVellocEditField>("SolarSystemName").GetText(), CString("Tarrow"));
    // In the editor a ship section makes no squad: the ship keeps the section's name and is listed under it.
    EXPECT_NE(Control<cVellocListBox>("EntityListBox").FindLine("empire1_guard"), cVellocListBox::NO_LINE);
    EXPECT_EQ(Control<cVellocListBox>("BaseEntityListBox").FindLine("Corvette"), 4);
    EXPECT_EQ(Editor().m_Entities->GetCount(), Control<cVellocListBox>("EntityListBox").GetLineCount());

    Open();
    EXPECT_FALSE(Editor().IsActive());
    EXPECT_EQ(cWorld::Get().m_GameMode, mode);
    EXPECT_TRUE(ProductsNamed<cGroup>("empire1_guard").First()) << "played again, the ship has its squad";

    // In a network game the editor would change this machine's world alone.
    cGame::Get().m_SinglePlayer = 0;
    Open();
    EXPECT_FALSE(Editor().IsActive());
    cGame::Get().m_SinglePlayer = 1;
}

// The once-a-second refresh: the height bar and its figure follow the camera, the marker follows the unsaved changes.
TEST_F(EditorScreen, TheRefreshPutsTheHeightBarAtTheCamerasHeightAndMarksUnsavedChanges)
{
    Play(TARROW);
    Open();
    ASSERT_TRUE(Editor().IsActive());
    cCameraEntity& camera = *cWorld::Get().GetActiveSolarSystem()->GetCameraEntity();
    auto& bar = Control<cVellocScrollBar>("ScrollBar");
    const cVellocControl& changed = Control<cVellocControl>("Changed");
    const std::pair<float, float> heights[] = {{2500, 1250}, {-5000, 5000}, {-1.5f, 2500}, {5000, 0}, {9000, 0}};
    for (const auto& [height, position] : heights)
    {
        camera.m_Pos.z = height;
        Editor().RefreshEditor();
        EXPECT_EQ(bar.m_Position, position) << height;
        EXPECT_EQ(Editor().m_EditHeight, height);
        EXPECT_EQ(Control<cVellocText>("HeightValue").GetText(), CStringFormat("%d", static_cast<int>(height)));
    }
    EXPECT_TRUE(Editor().m_IgnoreScrollBarChange)
        << "above the box the clamped bar cannot follow, and its next move is taken as the echo";

    Editor().m_Modified = true;
    Editor().RefreshEditor();
    EXPECT_TRUE(changed.m_bVisible);
    Editor().m_Modified = false;
    cProfiler::SetEnabled(true);
    Editor().RefreshEditor();
    cProfiler::SetEnabled(false);
    EXPECT_FALSE(changed.m_bVisible);
    const cProfileSample* sample = cProfiler::Get().FindSample("Editor_Refresh");
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(cProfiler::Get().FindGroup("GUI")->FindSample("Editor_Refresh"), sample);
    EXPECT_GE(sample->m_Calls, 1);
}

// The restarted level's own start and its second game second select the player's planet and show the map's panels
// in play; under the editor the planet would be selected behind a panel that shows nothing, for Delete to take.
TEST_F(EditorScreen, ALevelRestartedUnderTheEditorSelectsNothingAndKeepsTheMapsPanelsAway)
{
    Play(TARROW);
    ASSERT_GT(cStarmapScreen::Get().GetSelectedCount(), 0) << "in play the level opens on the player's planet";
    Open();
    ASSERT_TRUE(Editor().IsActive());
    for (int second = 0; second < 3; ++second)
        cWorld::Get().Refresh();
    EXPECT_EQ(cStarmapScreen::Get().GetSelectedCount(), 0);
    EXPECT_EQ(Editor().GetSelectedEntity(), nullptr);
    EXPECT_NE(cStarmapScreen::Get().m_SquadPanels[0].m_TargetOffset, (tVec3<float>{0, 0, 0}));

    Open();
    ASSERT_FALSE(Editor().IsActive());
    EXPECT_GT(cStarmapScreen::Get().GetSelectedCount(), 0) << "closed, the editor hands the level back to play";
}

// A file of the level that breaks while the editor is open leaves nothing to play when it closes: the star map must
// not come up over no world.
TEST_F(EditorScreen, ALevelThatNoLongerStartsWhenTheEditorClosesLeavesForTheMenuWithABoxThatSaysWhy)
{
    Play(TARROW);
    Open();
    ASSERT_TRUE(Editor().IsActive());
    const fs::path kept = fs::path(TARROW_SYSTEM).concat(".kept");
    fs::rename(TARROW_SYSTEM, kept);
    fs::create_directory(TARROW_SYSTEM);

    Open();
    fs::remove(TARROW_SYSTEM);
    fs::rename(kept, TARROW_SYSTEM);
    EXPECT_FALSE(Editor().IsActive());
    EXPECT_TRUE(!cWorld::GetIfExists() || cWorld::Get().m_GameMode == cWorld::GAME_MODE_DEMO)
        << "nothing but the menu's backdrop is played";
    EXPECT_FALSE(Screen("Starmap").m_Active);
    EXPECT_EQ(cGuiHelper::Get().m_RequestedScreen, SCREEN_START);
    const cMessageScreen& box = cMessageScreen::Get();
    EXPECT_TRUE(box.IsOpen());
    EXPECT_EQ(box.m_Kind, cMessageScreen::KIND_OK);
    EXPECT_EQ(box.m_Text, CString("game_inf/Levels/Tarrow/level.inf, line 96: #include \"Tarrow.inf\" cannot be read: "
                                  "Is a directory"));

    // The menu's level starts as before.
    Play(TARROW);
    EXPECT_TRUE(cWorld::GetIfExists());
}

// Each hot key of the editor, pressed as a player would, does its work.
TEST_F(EditorScreen, EveryKeyReachesItsHandler)
{
    Play(TARROW);
    Open();
    ChoosePrototype("Asteroid");
    cSpaceEntity* sun = Find("tarrow_sun");
    ASSERT_TRUE(sun);
    const auto selectSun = [&] { Editor().SelectEntity(sun); };
    const auto zOfSun = [&] { return sun->GetPosition().z; };
    struct sKey
    {
        const char* m_Name;
        std::vector<int> m_Keys;
        std::function<void()> m_Before;
        std::function<bool()> m_Done;
    };
    int entities = 0;
    float height = 0;
    const auto count = [&] { return static_cast<int>(AllProducts<cSpaceEntity>().Collect().size()); };
    const auto lastOwner = [&] {
        const cEditorEntities& lists = *Editor().m_Entities;
        return count() == entities + 1 ? lists.GetEntry(lists.GetCount() - 1).m_Root->FindItem("Owner")->m_Values[0]
                                       : CString("-");
    };
    const auto camera = []() -> cCameraEntity& { return *cWorld::Get().GetActiveSolarSystem()->GetCameraEntity(); };
    const sKey keys[] = {
        {"Create", {KEY_INSERT}, [&] { entities = count(); }, [&] { return count() == entities + 1; }},
        {"PlaceEntityEmpire1",
         {KEY_CONTROL, '2'},
         [&] { entities = count(); },
         [&] {
             return count() == entities + 1 && Editor().m_Entities->GetEntry(Editor().m_Entities->GetCount() - 1)
                                                       .m_Root->FindItem("Owner")
                                                       ->m_Values[0] == "empire1";
         }},
        {"PlaceEntityEmpire0", {KEY_CONTROL, '1'}, [&] { entities = count(); }, [&] { return lastOwner() == "none"; }},
        {"PlaceEntityEmpire3",
         {KEY_CONTROL, '4'},
         [&] { entities = count(); },
         [&] { return lastOwner() == "empire3"; }},
        {"PlaceEntityEmpire4 of a level of four empires",
         {KEY_CONTROL, '5'},
         [&] { entities = count(); },
         [&] { return count() == entities; }},
        {"CameraMoveUp",
         {KEY_PAGE_UP},
         [&] { height = camera().m_Pos.z; },
         [&] { return camera().m_PosTarget.z > height; }},
        {"CameraMoveDown",
         {KEY_PAGE_DOWN},
         [&] { height = camera().m_PosTarget.z; },
         [&] { return camera().m_PosTarget.z < height; }},
        {"CameraSetZeroZ", {KEY_CONTROL, KEY_HOME}, [] {}, [&] { return camera().m_PosTarget.z == 0; }},
        {"EntitySetZeroZ",
         {KEY_SHIFT, KEY_HOME},
         [&] {
             selectSun();
             sun->SetPosition({0, 0, 77});
         },
         [&] { return zOfSun() == camera().m_Pos.z; }},
        {"Clone",
         {'V'},
         [&] {
             selectSun();
             entities = count();
         },
         [&] { return count() == entities + 1; }},
        {"Delete", {KEY_DELETE}, [&] { entities = count(); }, [&] { return count() == entities - 1; }},
        {"EntityName", {'X'}, [] {}, [&] { return Editor().m_LabelMode == 1; }},
        {"ShowPanels", {'G'}, [] {}, [] { return !Control("Map Background").m_bVisible; }},
        {"ShowPanels again", {'G'}, [] {}, [] { return Control("Map Background").m_bVisible; }},
        {"NextEntity",
         {KEY_CONTROL, KEY_RIGHT},
         [&] { selectSun(); },
         [&] { return Editor().GetSelectedEntity() != sun; }},
        {"PreviousEntity", {KEY_CONTROL, KEY_LEFT}, [] {}, [&] { return Editor().GetSelectedEntity() == sun; }},
        {"EntityMoveUp", {KEY_SHIFT, KEY_UP}, [&] { selectSun(); }, [&] { return zOfSun() == 3; }},
        {"EntityMoveDown", {KEY_SHIFT, KEY_DOWN}, [] {}, [&] { return zOfSun() == 0; }},
        {"RotateB1", {'L'}, [] {}, [&] { return sun->GetRotation().z > 0; }},
        {"Rotate1", {'K'}, [] {}, [&] { return std::abs(sun->GetRotation().z) < 1e-6f; }},
        {"RotateB2", {'P'}, [] {}, [&] { return sun->GetRotation().x > 0; }},
        {"Rotate3", {'U'}, [] {}, [&] { return sun->GetRotation().y < 0; }},
        {"Rotate2", {'O'}, [] {}, [&] { return std::abs(sun->GetRotation().x) < 1e-6f; }},
        {"RotateB3", {'Y'}, [] {}, [&] { return std::abs(sun->GetRotation().y) < 1e-6f; }},
        {"RotateClear",
         {'T'},
         [] {},
         [&] {
             return sun->GetRotation() == quat{0, 0, 0, 1};
         }},
    };
    for (const sKey& key : keys)
    {
        key.m_Before();
        NextFrame();
        if (key.m_Keys.size() == 1)
            Press(key.m_Keys[0]);
        else
            Press({key.m_Keys[0], key.m_Keys[1]});
        NextFrame(2);
        EXPECT_TRUE(key.m_Done()) << key.m_Name;
    }

    // The two buttons.
    ASSERT_TRUE(Editor().m_Modified);
    Click("Reload");
    EXPECT_TRUE(cMessageScreen::Get().IsOpen()) << "asks first";
    cMessageScreen::Get().Close();
    EXPECT_TRUE(Editor().m_Modified) << "closing the box is no yes";
    Click("Save");
    EXPECT_FALSE(Editor().m_Modified);
}

// The map, the mini-map, the height bar and the panel's fields, worked with the mouse and the keyboard.
TEST_F(EditorScreen, TheMouseMovesTheSelectedEntityAndTheCameraAndTheFieldsRetypeIt)
{
    Play(TARROW);
    Open();
    cSpaceEntity* sun = Find("tarrow_sun");
    ASSERT_TRUE(sun);
    Editor().SelectEntity(sun);
    const tVec3<float> before = sun->GetPosition();
    Down(KEY_SHIFT);
    Drag({300, 300}, {420, 360});
    Up(KEY_SHIFT);
    NextFrame(2);
    EXPECT_NE(sun->GetPosition(), before) << "a drag with Shift moves it over the editing plane";
    EXPECT_EQ(sun->GetPosition().z, before.z);
    EXPECT_TRUE(Editor().m_Modified);
    EXPECT_FALSE(Editor().m_Moving) << "the release ends the drag";

    auto& x = Control<cVellocEditField>("EntityPosX");
    Click("EntityPosX");
    x.SetText("1234");
    Press(KEY_ENTER);
    NextFrame(2);
    EXPECT_EQ(sun->GetPosition().x, 1234);
    const auto& keys = Control<cVellocListBox>("PropEntityListBox");
    const CString place = CStringFormat("Pos: 1234, %.0f, %.0f", sun->GetPosition().y, sun->GetPosition().z);
    EXPECT_NE(keys.FindLine(place.View()), cVellocListBox::NO_LINE) << "the keys show the place that Save writes";

    cCameraEntity& camera = *cWorld::Get().GetActiveSolarSystem()->GetCameraEntity();
    // The mini-map is 150 units wide for the box's 40,000 and lies from (5, 580) upwards: its middle is the box's.
    Click(tVec2<int>{80, 505});
    NextFrame(2);
    EXPECT_NEAR(camera.m_PosTarget.x, 0, 1);
    EXPECT_NEAR(camera.m_PosTarget.y, 0, 1);
}

TEST_F(EditorScreen, EveryListedPrototypeMakesAnEntityWithItsEntry)
{
    Play(TARROW);
    Open();
    const auto& prototypes = Control<cVellocListBox>("BaseEntityListBox");
    ASSERT_GE(prototypes.GetLineCount(), 20);
    for (int line = 0; line < prototypes.GetLineCount(); ++line)
    {
        const CString name = prototypes.GetLineText(line);
        const cSpaceEntity* entity =
            Editor().CreateFromPrototype(CString(cEditorScreen::PROTOTYPE_DIRECTORY) + name + ".inf");
        ASSERT_TRUE(entity) << name.Str() << ": " << Control<cVellocText>("InfoBoxText").GetText().Str();
        EXPECT_TRUE(Editor().m_Entities->FindEntry(entity)) << name.Str();
        EXPECT_TRUE(Editor().m_Entities->FindEntry(entity)->m_Root->FindItem("Base")) << name.Str();
    }
}

TEST_F(EditorScreen, APlacedPlanetAndShipAndTheNewNameAreSavedAndPlayed)
{
    Play(TARROW);
    Open();
    const CString hint = Control<cVellocText>("InfoBoxText").GetText();
    Editor().m_CursorPoint = {3000, 4000, 0};
    ChoosePrototype("planet_terran");
    Editor().OnCreatePressed();
    cSpaceEntity* planet = Editor().GetSelectedEntity();
    ASSERT_TRUE(KindCast<cPlanet>(planet));
    const CString planetID = planet->GetStringID();
    Editor().m_CursorPoint = {-2500, 1500, 0};
    ChoosePrototype("Corvette");
    Editor().OnPlaceEntityEmpirePressed(1);
    const CString shipID = Editor().GetSelectedEntity()->GetStringID();
    Control<cVellocEditField>("SolarSystemName").SetText("Tarrow Reach");
    Editor().OnSolarSystemNameChanged();
    EXPECT_TRUE(Editor().m_Modified);

    Editor().OnSavePressed();
    EXPECT_FALSE(Editor().m_Modified);
    EXPECT_EQ(Control<cVellocText>("InfoBoxText").GetText(), CString("Saved Tarrow.inf"));
    EXPECT_TRUE(fs::exists("game_inf/Levels/Tarrow/tarrow.grd"));
    const cInfAnalyzer saved(TARROW_SYSTEM, cInfLoadOptions::ForTool());
    EXPECT_EQ(saved.GetRootSection().GetInt("Version"), 2);
    const cIASection& entities = *saved.GetRootSection().GetSectionAt(0).GetSection("Entities");
    EXPECT_EQ(entities.GetSectionAt(0).GetName(), CString("tarrow_sky")) << "the sky comes first";
    ASSERT_TRUE(entities.GetSection(shipID.View()));
    EXPECT_EQ(entities.GetSection(shipID.View())->GetString("Owner"), CString("empire1"));
    EXPECT_EQ(entities.GetSection("Empire1_Guard")->GetInt("NeededNumberOfShips"), 3) << "kept from the file";
    EXPECT_EQ(saved.GetRootSection().GetSectionAt(0).GetSection("Name")->GetString("English"), CString("Tarrow Reach"));

    Open();
    ASSERT_FALSE(Editor().IsActive());
    const cSpaceEntity* played = Find(planetID);
    ASSERT_TRUE(played);
    EXPECT_EQ(played->GetPosition(), (tVec3<float>{3000, 4000, 0}));
    EXPECT_EQ(cWorld::Get().GetActiveSolarSystem()->GetName(), CString("Tarrow Reach"));
    const cGroup* squad = ProductsNamed<cGroup>(shipID).First();
    ASSERT_TRUE(squad) << "the placed ship leads a squad of its own";
    EXPECT_EQ(squad->GetOwner()->GetStringID(), CString("empire1"));

    // The report of the save belongs to the level played since: the editor opens with its hint again.
    Open();
    EXPECT_EQ(Control<cVellocText>("InfoBoxText").GetText(), hint);
    EXPECT_NE(Control<cVellocListBox>("EntityListBox").FindLine(planetID.View()), cVellocListBox::NO_LINE);
}

// "Saved" beside "Changed" would say that the file holds what the editor shows; the next change takes it back.
TEST_F(EditorScreen, TheReportOfASaveLeavesTheBoxAtTheNextChange)
{
    Play(TARROW);
    Open();
    const CString hint = Info();
    Editor().OnSavePressed();
    Editor().RefreshEditor();
    EXPECT_EQ(Info(), CString("Saved Tarrow.inf")) << "nothing changed since";
    Editor().m_CursorPoint = {3000, 4000, 0};
    ChoosePrototype("Asteroid");
    Editor().OnCreatePressed();
    Editor().RefreshEditor();
    EXPECT_TRUE(Control<cVellocControl>("Changed").m_bVisible);
    EXPECT_EQ(Info(), hint);
}

// A file that cannot be written keeps the change unsaved; the box names the file, as the field above shows the
// level's folder, and says what the system said, within its two lines of its own font or more of a smaller one.
TEST_F(EditorScreen, ASaveThatCannotBeWrittenKeepsTheChangeAndTheBoxSaysWhyInItsRoom)
{
    ASSERT_TRUE(PlaceCorvette());
    ASSERT_TRUE(Editor().m_Modified);
    const std::string before = Read(TARROW_SYSTEM);
    fs::permissions(TARROW_SYSTEM, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    Editor().OnSavePressed();
    fs::permissions(TARROW_SYSTEM, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(Editor().m_Modified);
    EXPECT_EQ(Read(TARROW_SYSTEM), before);
    const auto& box = Control<cVellocText>("InfoBoxText");
    const std::string report = box.GetText().Str();
    EXPECT_NE(report.find("Not saved: game_inf/Levels/Tarrow/Tarrow.inf: Permission denied"), std::string::npos)
        << report;
    cText& printer = cText::Get();
    printer.SelectFont(box.GetFont());
    printer.m_Alignment = box.m_Align;
    printer.m_BoxWidth = box.GetArea().GetRect().width;
    const tVec2<float> size = printer.MeasureText(report);
    EXPECT_LE(size.y, box.GetArea().GetRect().height) << report;
}

TEST_F(EditorScreen, AnUnchangedSaveRestartsIntoTheSameStateAndRewritesTheStaleTwins)
{
    // Twins that a converter made before an item was taken out of the text: the game prefers them to it.
    const std::string system = Read(TARROW_SYSTEM);
    Testing::WriteFile(TARROW_SYSTEM, "Stale = 1\n" + system);
    cInfAnalyzer(TARROW, cInfLoadOptions::ForTool()).WriteBin(CString(TARROW) + ".bin");
    cInfAnalyzer(TARROW_SYSTEM, cInfLoadOptions::ForTool()).WriteBin(CString(TARROW_SYSTEM) + ".bin");
    Testing::WriteFile(TARROW_SYSTEM, system);
    cDirFinder::Destroy();
    Play(TARROW);
    Open();
    const std::vector<std::string> before = Snapshot();
    ASSERT_FALSE(Editor().m_Modified);

    Editor().OnSavePressed();
    const cInfAnalyzer saved(TARROW_SYSTEM, cInfLoadOptions::ForTool());
    const cIASection& entities = *saved.GetRootSection().GetSectionAt(0).GetSection("Entities");
    EXPECT_EQ(entities.GetSectionAt(0).GetString("Base"), CString("Sky_Azure")) << "the sky comes first";
    for (const cIASection& entity : entities.GetSections())
        EXPECT_NE(StringToUpper(entity.GetString("Base")), CString("GROUP")) << entity.GetName().Str();
    EXPECT_FALSE(cInfAnalyzer(CString(TARROW_SYSTEM) + ".bin").GetRootSection().GetItem("Stale"));
    EXPECT_FALSE(cInfAnalyzer(CString(TARROW) + ".bin").GetRootSection().GetSection("Solar systems")->GetItem("Stale"));

    Editor().ReloadLevel();
    EXPECT_EQ(Snapshot(), before);
}

// Three saves without a change, the camera moved between them and the level restarted before the last: the same
// bytes each time, the entities in the file's order, and the figures that the file held, which neither two decimals
// nor a float's seven hold exactly.
TEST_F(EditorScreen, ASaveWithoutAChangeWritesTheSameBytesWhereverTheCameraStands)
{
    std::string system = Read(TARROW_SYSTEM);
    const std::string ore = "Pos = 1814, 7277, 0  Capacity = 10000 }";
    ASSERT_NE(system.find(ore), std::string::npos);
    system.replace(system.find(ore), ore.size(), "Pos = 1814.4, 7277, 0  Capacity = 10000.125  Mass = 10.4 }");
    Testing::WriteFile(TARROW_SYSTEM, system);
    Play(TARROW);
    Open();
    Click("Save");
    const std::string first = Read(TARROW_SYSTEM);
    EXPECT_THAT(first, testing::HasSubstr("Pos = 1814.4, 7277, 0"));
    EXPECT_THAT(first, testing::HasSubstr("Capacity = 10000.125"));
    EXPECT_THAT(first, testing::HasSubstr("Mass = 10.4\r\n"));

    cCameraEntity& camera = *cWorld::Get().GetActiveSolarSystem()->GetCameraEntity();
    const cSpaceEntity& sky = *Find("tarrow_sky");
    const tVec3<float> skyBefore = sky.GetPosition();
    camera.MovePosition({4321, -1234, 500});
    NextFrame(3);
    ASSERT_NE(sky.GetPosition(), skyBefore) << "the sky follows the camera";
    Click("Save");
    EXPECT_EQ(Read(TARROW_SYSTEM), first);

    Editor().ReloadLevel();
    Click("Save");
    EXPECT_EQ(Read(TARROW_SYSTEM), first);
    const cInfAnalyzer saved(TARROW_SYSTEM, cInfLoadOptions::ForTool());
    const cIASection& entities = *saved.GetRootSection().GetSectionAt(0).GetSection("Entities");
    EXPECT_EQ(entities.GetSectionAt(0).GetName(), CString("tarrow_sky"));
    EXPECT_EQ(entities.GetSectionAt(1).GetName(), CString("tarrow_sun"));
}

// A ray near the horizon meets the editing plane millions away. Such a figure, of seven digits with its sign and its
// decimal, is wider than a column of 90 and would run into the Y beside it: the columns are 120 wide, and the three
// of them fit the line.
TEST_F(EditorScreen, TheCursorLinesColumnsHoldAFigureOfSevenDigits)
{
    Play(TARROW);
    Open();
    const auto& line = Control<cVellocText>("CursorPos");
    cText& printer = cText::Get();
    printer.SelectFont(line.GetFont());
    EXPECT_GT(printer.GetTextWidth("X: -9999998.0"), 90) << "a column of 90 is too narrow";

    // Each figure ends before the column that the line itself gives the next one, and the last fits the line.
    const std::string text = cEditorScreen::CursorPositionText({-9999998.0f, -9999998.0f, -9999998.0f}).Str();
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(text, parts, std::regex("(X: [^#]*)#t([0-9]+)#(Y: [^#]*)#t([0-9]+)#(Z: [^#]*)")))
        << text;
    const float yColumn = std::stof(parts[2]);
    const float zColumn = std::stof(parts[4]);
    EXPECT_LT(printer.GetTextWidth(parts[1].str()), yColumn) << text;
    EXPECT_LT(yColumn + printer.GetTextWidth(parts[3].str()), zColumn) << text;
    EXPECT_LE(zColumn + printer.GetTextWidth(parts[5].str()), line.GetArea().GetRect().width) << text;
}

// A size of 0 on any axis, or -0, is refused and leaves the entity as it was; the next edit that is taken clears the
// refusal from the box.
TEST_F(EditorScreen, AScaleOfZeroIsRefusedAndTheNextEditTakenClearsTheRefusal)
{
    cSpaceEntity* corvette = PlaceCorvette();
    ASSERT_TRUE(corvette);
    const tVec3<float> size = corvette->GetSize();
    const CString id = corvette->GetStringID();
    // The panel and the file show a scale with two decimals: what they would show as 0 is 0.
    for (const char* field : {"EntityScaleX", "EntityScaleZ"})
        for (const char* zero : {"0", "-0", "0.00", "0.004", "-0.001"})
        {
            Editor().RefreshEntityPanel();
            Control<cVellocEditField>(field).SetText(zero);
            Editor().OnEntityFieldChanged();
            EXPECT_EQ(corvette->GetSize(), size) << field << " " << zero;
            EXPECT_EQ(Info(), "Not changed: a scale under 0.01 leaves " + id + " with no size") << field << " " << zero;
        }

    // A drag down shrinks it no further than the panel shows as a size, and one already smaller not at all.
    for (const float start : {0.1f, 0.005f})
    {
        Editor().m_Scaling = true;
        Editor().m_ScaleAtDragStart = {start, 1, 1};
        Editor().m_DragStartMouse = {400, 0};
        MouseState().m_Position = {400, 590};
        Editor().OnBackgroundMouseMoved();
        Editor().m_Scaling = false;
        EXPECT_EQ(Control<cVellocEditField>("EntityScaleX").GetText(), start < 0.01f ? "0.00" : "0.01") << start;
        EXPECT_GE(corvette->GetSize().x, start < 0.01f ? start : 0.0099f) << start;
    }
    corvette->SetSize(size);

    Editor().m_CursorPoint = {300, 300, 0};
    ChoosePrototype("Asteroid");
    Editor().OnCreatePressed();
    EXPECT_EQ(Info().Find("Not changed"), -1) << Info().Str();

    Control<cVellocEditField>("EntityScaleY").SetText("0");
    Editor().OnEntityFieldChanged();
    ASSERT_EQ(Info().Find("Not changed"), 0) << Info().Str();
    Editor().OnRotateAboutZHeld(1);
    EXPECT_EQ(Info().Find("Not changed"), -1) << "a turn by its key is taken too";
}

// A ship made from a prototype that no empire owns would stop every start of the level on a warning: it is saved as
// the player's empire's, and the box says so; the level then plays it as that empire's.
TEST_F(EditorScreen, AShipOfNoOwnerIsSavedAsThePlayersEmpiresWithAWord)
{
    cSpaceEntity* corvette = PlaceCorvette();
    ASSERT_TRUE(corvette);
    const CString id = corvette->GetStringID();
    const cEditorItem* owner = Editor().m_Entities->FindEntry(corvette)->m_Root->FindItem("Owner");
    ASSERT_TRUE(owner);
    ASSERT_EQ(owner->m_Values.size(), 1u);
    const CString empire = owner->m_Values[0];
    const cEmpire* named = ProductsNamed<cEmpire>(empire).First();
    ASSERT_TRUE(named) << empire.Str();
    EXPECT_TRUE(named->IsRealEmpire()) << empire.Str();
    EXPECT_EQ(Info(), id + " had no owner: it is saved as " + empire + "'s");

    Editor().OnClonePressed();
    const cSpaceEntity* clone = Editor().GetSelectedEntity();
    ASSERT_TRUE(clone && clone != corvette);
    EXPECT_EQ(Editor().m_Entities->FindEntry(clone)->m_Root->FindItem("Owner")->m_Values, std::vector{empire});

    Editor().OnSavePressed();
    Open();
    ASSERT_FALSE(Editor().IsActive());
    const cGroup* squad = ProductsNamed<cGroup>(id).First();
    ASSERT_TRUE(squad);
    ASSERT_TRUE(squad->GetOwner());
    EXPECT_EQ(squad->GetOwner()->GetStringID(), empire);
}

TEST_F(EditorScreen, ASolarSystemWithoutAFileOfItsOwnIsNeitherReadNorSaved)
{
    const std::string level = Read(TARROW);
    const std::string system = Read(TARROW_SYSTEM);
    Testing::WriteFile(TARROW, level.substr(0, level.find("#include \"Tarrow.inf\"")) +
                                   system.substr(system.find("[Tarrow]")) + "\n}\n");
    fs::remove(TARROW_SYSTEM);
    Play(TARROW);
    Open();
    ASSERT_TRUE(Editor().IsActive());
    EXPECT_TRUE(Editor().m_SolarSystemFile.IsEmpty());
    const std::string levelNow = Read(TARROW);
    Editor().OnSavePressed();
    EXPECT_EQ(Read(TARROW), levelNow);
    EXPECT_FALSE(fs::exists(TARROW_SYSTEM));
    EXPECT_NE(Control<cVellocText>("InfoBoxText").GetText().Find("no file"), -1);
}

TEST_F(EditorScreen, PlanetsOfAnOldFileGrowOnceThoughTheEditorLeavesTheirSystemAndComesBack)
{
    const char* aurel = "game_inf/Levels/Crossing/Aurel.inf";
    Testing::WriteFile(aurel, Read(aurel).substr(Read(aurel).find("[Aurel]")));
    Play(CROSSING);
    Open();
    // The level shows Aurel, which is second in its list.
    ASSERT_EQ(cWorld::Get().GetActiveSolarSystem()->GetStringID(), CString("aurel"));
    const cPlanet* prime = KindCast<cPlanet>(Find("aurel_prime"));
    ASSERT_TRUE(prime);
    const float grown = prime->m_Diameter;
    Editor().m_Modified = false;
    Press({KEY_CONTROL, KEY_PAGE_DOWN});
    NextFrame(2);
    EXPECT_EQ(cWorld::Get().GetActiveSolarSystem()->GetStringID(), CString("hyperspace"));
    Press({KEY_CONTROL, KEY_PAGE_UP});
    NextFrame(2);
    ASSERT_EQ(cWorld::Get().GetActiveSolarSystem()->GetStringID(), CString("aurel"));
    EXPECT_EQ(prime->m_Diameter, grown);
}

TEST_F(EditorScreen, DeletingASquadsLastShipLeavesNoEntryOfTheSquadBehind)
{
    cSpaceEntity* ship = PlaceCorvette();
    ASSERT_TRUE(KindCast<cShip>(ship));
    const int entries = Editor().m_Entities->GetCount();
    Editor().OnDeletePressed();
    EXPECT_EQ(Editor().m_Entities->GetCount(), entries - 1);
    for (int i = 0; i < Editor().m_Entities->GetCount(); ++i)
        EXPECT_TRUE(Editor().m_Entities->GetEntry(i).m_Entity->IsAlive());
    Editor().OnSavePressed();
    Editor().OnStepEntityReleased(1);
    EXPECT_NE(Editor().GetSelectedEntity(), nullptr);
}

TEST_F(EditorScreen, AnEntityThatGoesWhileItsKeyIsTypedLeavesTheListHoldingNothingOfIt)
{
    cSpaceEntity* ship = PlaceCorvette();
    ASSERT_TRUE(KindCast<cShip>(ship));
    Editor().RefreshEntityPanel();
    auto& keys = Control<cVellocListBox>("PropEntityListBox");
    keys.m_Cursor = 0;
    while (keys.m_Cursor < static_cast<int>(keys.m_Lines.size()) && !keys.GetSelectedValue().GetObject<cEditorItem>())
        ++keys.m_Cursor;
    ASSERT_LT(keys.m_Cursor, static_cast<int>(keys.m_Lines.size())) << "the ship has keys";
    Editor().OnPropEntityListBoxChanged();
    ASSERT_NE(Editor().m_SelectedProperty, nullptr);

    ship->DeleteSelf();
    NextFrame(2);
    EXPECT_EQ(Editor().m_SelectedProperty, nullptr);
    EXPECT_EQ(Editor().m_PropertyNode, nullptr);
    EXPECT_TRUE(keys.m_Lines.empty()) << "no row points into the freed keys";
    EXPECT_FALSE(Control("PropEntityEdit").m_bVisible);
    // Enter and the focus leaving reach nothing freed.
    Editor().OnPropEntityEditChanged();
    Editor().OnPropEntityEditFocusLost();
    EXPECT_TRUE(keys.m_Lines.empty());
}

// The value editor opens over the value of the row that was clicked, as the list draws its rows, down to the last
// row of a planet's keys, and keeps within the list, short of its scroll bar.
TEST_F(EditorScreen, TheValueEditorStandsOverItsRowsValueWithinTheList)
{
    auto& keys = ShowKeysOfAshar();
    const auto& edit = Control<cVellocEditField>("PropEntityEdit");
    const cVellocRect list = keys.GetArea().GetRect();
    ASSERT_GT(keys.GetLineCount(), 8);
    for (int row = 0; row < keys.GetLineCount(); ++row)
    {
        if (!keys.GetLineValue(row).GetObject<cEditorItem>())
            continue;
        keys.m_Cursor = row;
        Editor().OnPropEntityListBoxChanged();
        ASSERT_TRUE(edit.m_bVisible);
        const cVellocRect field = edit.GetArea().GetRect();
        EXPECT_EQ(keys.GetLineAt(field.y + field.height / 2), row);
        EXPECT_LE(field.x + field.width, list.x + list.width) << row;
        EXPECT_GT(field.x, list.x) << row;
        Editor().OnPropEntityEditFocusLost();
    }
}

// A name longer than its row has room for is typed whole, ends in an ellipsis at the list's edge, and its value
// editor still holds the whole name.
TEST_F(EditorScreen, ARowLongerThanTheListEndsInAnEllipsisAndItsValueStaysWhole)
{
    auto& keys = ShowKeysOfAshar();
    auto& edit = Control<cVellocEditField>("PropEntityEdit");
    keys.m_Cursor = 0; // NAME
    Editor().OnPropEntityListBoxChanged();
    int row = 0;
    while (row < keys.GetLineCount() && !keys.GetLineValue(row).GetObject<cEditorItem>())
        ++row;
    ASSERT_LT(row, keys.GetLineCount());
    keys.m_Cursor = row;
    Editor().OnPropEntityListBoxChanged();
    const CString longName = "Aurel Prime Secundus of the Outer Reaches";
    edit.SetText("");
    Type(longName.View());
    Press(KEY_ENTER);
    NextFrame(2);

    const std::string shown = keys.GetLineText(row).Str();
    EXPECT_TRUE(shown.ends_with("...")) << shown;
    cText& printer = cText::Get();
    printer.SelectFont(keys.GetFont());
    EXPECT_LE(printer.GetTextWidth(shown), keys.GetArea().GetRect().width) << shown;
    Editor().OnPropEntityListBoxChanged();
    EXPECT_EQ(edit.GetText(), longName);
}

TEST_F(EditorScreen, SettingsOutsideTheirBoundsAreClampedOrKeepTheEditorShut)
{
    struct sCase
    {
        const char* m_Text;
        bool m_Usable;
        int m_GridRes;
    };
    const sCase cases[] = {
        {"MinDimensions = 0, 0, 0\nMaxDimensions = 10, 10, 10\nGridSize = 10, 10\nGridRes = 0", true, 1},
        {"MinDimensions = 0, 0, 0\nMaxDimensions = 10, 10, 10\nGridSize = 10, 10\nGridRes = -3", true, 1},
        {"MinDimensions = 0, 0, 0\nMaxDimensions = 10, 10, 10\nGridSize = 10, 10\nGridRes = 250000", true, 1000},
        {"MinDimensions = 0, 0, 0\nMaxDimensions = 10, 10, 10\nGridSize = 10, 10\nGridRes = 4000000000", true, 1000},
        {"MinDimensions = 0, 0, 0\nMaxDimensions = 10, 10, 10\nGridSize = 0, 10\nGridRes = 4", false, 4},
        {"MinDimensions = 0, 0, 0\nMaxDimensions = 10, 10, 10\nGridSize = 10, -2\nGridRes = 4", false, 4},
        {"MinDimensions = 0, 0, 5\nMaxDimensions = 10, 10, 5\nGridSize = 10, 10\nGridRes = 4", false, 4},
        {"MinDimensions = 0, 0, 0\nMaxDimensions = 10, 10, 10\nGridRes = 4", false, 1},
    };
    // The interface is read already; the settings file is the test's own.
    fs::remove("inf");
    for (const sCase& test : cases)
    {
        cEditorScreen::Destroy();
        Testing::WriteFile("inf/editor.inf", test.m_Text);
        EXPECT_EQ(Editor().IsUsable(), test.m_Usable) << test.m_Text;
        if (test.m_Usable)
        {
            EXPECT_EQ(Editor().m_GridRes, test.m_GridRes) << test.m_Text;
        }
    }
}

// The star map's info buttons stand at the top right, where the editors leave gaps between their panels.
TEST_F(EditorScreen, TheMapsButtonsDoNotShowThroughTheEditors)
{
    Play(TARROW);
    const cVellocControl& planet = *Screen("Starmap").FindControl("PlanetInfoButton");
    const auto buttonsShown = [] {
        return std::ranges::count_if(
            std::array{"PlanetInfoButton", "SquadInfoButton", "EmpireInfoButton", "StartMenuButton"},
            [](const char* name) { return Screen("Starmap").FindControl(name)->m_bVisible; });
    };
    ASSERT_TRUE(planet.m_bVisible) << "the level opens on the player's planet";
    for (const int key : {'E', 'F'})
    {
        Press({KEY_CONTROL, KEY_ALT, key});
        NextFrame(2);
        EXPECT_EQ(buttonsShown(), 0) << static_cast<char>(key);
        Press({KEY_CONTROL, KEY_ALT, key});
        NextFrame(2);
        EXPECT_EQ(buttonsShown(), 2) << static_cast<char>(key) << ": closed, the map shows its own again";
    }
}

TEST_F(EditorScreen, TheWheelScrollsTheListUnderThePointerAndZoomsOnlyOverTheMap)
{
    Play(TARROW);
    Open();
    const cCameraEntity& camera = *cWorld::Get().GetActiveSolarSystem()->GetCameraEntity();
    const auto& prototypes = Control<cVellocListBox>("BaseEntityListBox");
    const auto& entities = Control<cVellocListBox>("EntityListBox");
    ASSERT_EQ(prototypes.m_TopLine, 0);
    Move("BaseEntityListBox");
    Wheel(-1);
    NextFrame(10);
    EXPECT_EQ(prototypes.m_TopLine, 3) << "three lines a notch";
    EXPECT_EQ(entities.m_TopLine, 0) << "the other lists stay";
    EXPECT_EQ(camera.m_DistanceSpeed, 1) << "the map keeps its zoom";

    Move("Background");
    Wheel(-1);
    NextFrame();
    EXPECT_GT(camera.m_DistanceSpeed, 1) << "over the map the wheel backs the camera away";
    EXPECT_EQ(prototypes.m_TopLine, 3);
}

// Far out the screen's upper corners look above the horizon, whose lines would meet the plane behind the camera.
TEST_F(EditorScreen, TheMiniMapsViewFrameStaysOnTheMiniMapAtEveryDistance)
{
    Play(TARROW);
    Open();
    cCameraEntity& camera = *cWorld::Get().GetActiveSolarSystem()->GetCameraEntity();
    // The mini-map: 150 units wide from (5, 580) upwards, for a square box.
    const auto onMap = [](tVec2<float> p) {
        return p.x >= 4.99f && p.x <= 155.01f && p.y >= 429.99f && p.y <= 580.01f;
    };
    for (const float distance : {2000.0f, 20000.0f, 200000.0f})
    {
        camera.SetDistance(distance);
        NextFrame(3);
        const auto frame = Editor().MiniMapViewFrame();
        for (const auto& [from, to] : frame)
            EXPECT_TRUE(onMap(from) && onMap(to))
                << distance << ": " << from.x << "," << from.y << " to " << to.x << "," << to.y;
        if (distance == 2000.0f)
        {
            EXPECT_FALSE(frame.empty()) << "near, the frame lies on the map";
        }
    }
}

// The camera player's line stands at the top from x 280, left of the info panel, whose text begins at 520.
TEST_F(EditorScreen, ThePlayingCameraPathsLineKeepsClearOfTheInfoPanel)
{
    Play(TARROW);
    fs::create_directories("Cameras");
    std::ofstream("Cameras/path.cam", std::ios::binary)
        << "RelativeTo=empire1_guard, ActTime=0.000000, Pos=0,-900,400 Target=0,0,0\r\n"
        << "RelativeTo=empire1_guard, ActTime=1.200000, Pos=900,0,400 Target=0,0,0\r\n";
    cNullDevice& device = cNullGraphics::Device();
    const auto drawOverlay = [&] {
        device.m_Draws.clear();
        device.m_Recording = true;
        cStarmapScreen::Get().OnPostDraw();
        device.m_Recording = false;
        return std::move(device.m_Draws);
    };
    const std::vector<cRecordedDraw> without = drawOverlay();
    cCameraAnimator::Get().Play("Cameras/path.cam", false, false, false);
    // The name that the path's steps would set once its first key has passed.
    cCameraAnimator::Get().m_CurrentEntity = "empire1_guard";
    ASSERT_TRUE(cCameraAnimator::Get().m_Playing);
    ASSERT_THAT(cStarmapScreen::RecorderLine()->Str(), testing::HasSubstr("[Rel: empire1_guard]"));
    const std::vector<cRecordedDraw> with = drawOverlay();
    cCameraAnimator::Get().Stop();
    cCameraAnimator::Destroy();

    // The line's glyphs are the draws that the overlay adds, all in one place of its order.
    ASSERT_GT(with.size(), without.size());
    size_t first = 0;
    while (first < without.size() && with[first].m_VertexBytes == without[first].m_VertexBytes)
        ++first;
    float left = 800;
    float right = 0;
    for (size_t i = first; i < first + (with.size() - without.size()); ++i)
        for (const cScreenVertex& corner : with[i].Vertices<cScreenVertex>())
        {
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
        }
    EXPECT_GE(left, cStarmapScreen::RECORDER_LINE_LEFTMOST_X - 1);
    EXPECT_LE(right, 520.0f);
}

// F8 before the editor, then F9 in it: the load would take the level from under the lists, and their Save would write
// a solar system without entities. The keys wait until the editor is closed, and say so.
TEST_F(EditorScreen, TheQuickKeysWaitUntilTheEditorIsClosedAndItsSaveWritesWhatItsListShows)
{
    Play(TARROW);
    m_UI.ActivateScreen(GAME_SCREEN_VIEWPORT);
    Press(KEY_F1 + 7);
    NextFrame(2);
    ASSERT_TRUE(fs::exists("Save/03 QuickSave.dat")) << "F8 in play saves";
    const auto quickSave = fs::last_write_time("Save/03 QuickSave.dat");
    Open();
    ASSERT_TRUE(Editor().IsActive());
    for (const auto& [key, words] :
         {std::pair{KEY_F1 + 8, "No game is loaded while the editor is open: close it first"},
          std::pair{KEY_F1 + 7, "No game is saved while the editor is open: close it first"}})
    {
        Press(key);
        NextFrame(2);
        EXPECT_TRUE(Editor().IsActive()) << key;
        EXPECT_EQ(cWorld::Get().m_GameMode, cWorld::GAME_MODE_EDITOR) << key;
        EXPECT_EQ(Info(), CString(words));
    }
    EXPECT_EQ(fs::last_write_time("Save/03 QuickSave.dat"), quickSave);
    // The map's screen keys do nothing under the editor, and leave nothing to be done once it closes.
    Press(KEY_ESCAPE);
    Press(KEY_F1);
    NextFrame(2);
    EXPECT_TRUE(Editor().IsActive());
    EXPECT_EQ(cGuiHelper::Get().m_RequestedScreen, cGuiHelper::Get().m_CurrentScreen)
        << "no screen waits for the close";

    const auto& list = Control<cVellocListBox>("EntityListBox");
    Click("Save");
    const cInfAnalyzer saved(TARROW_SYSTEM, cInfLoadOptions::ForTool());
    const cIASection& entities = *saved.GetRootSection().GetSectionAt(0).GetSection("Entities");
    for (int line = 0; line < list.GetLineCount(); ++line)
    {
        const CString id = list.GetLineText(line);
        EXPECT_TRUE(entities.GetSection(id.View()) || KindCast<cGroup>(Find(id))) << id.Str() << " is listed";
    }
    EXPECT_GE(entities.GetSectionCount(), 10);

    Open();
    ASSERT_FALSE(Editor().IsActive());
    Press(KEY_F1 + 8);
    NextFrame(2);
    EXPECT_NE(cWorld::Get().m_GameMode, cWorld::GAME_MODE_EDITOR) << "closed, F9 loads the game";
}

// A load that comes another way, from the options screen, or the way back to the menu, ends the world that the editor
// edits: the editor closes with it, keeping no row of the gone entities and no file to write them into.
TEST_F(EditorScreen, AGameLoadedUnderTheEditorClosesItAndNothingOfTheLevelIsSaved)
{
    Play(TARROW);
    cSaveSlots::PrepareFolder();
    cGame::Get().SaveGame("Save/04 Base.dat");
    cSpaceEntity* ship = PlaceCorvette();
    ASSERT_TRUE(ship);
    const std::string before = Read(TARROW_SYSTEM);

    cSaveSlots::LoadSinglePlayer("Save/04 Base.dat");
    NextFrame(2);
    EXPECT_FALSE(Editor().IsActive());
    EXPECT_NE(cWorld::Get().m_GameMode, cWorld::GAME_MODE_EDITOR);
    EXPECT_EQ(Control<cVellocListBox>("EntityListBox").GetLineCount(), 0);
    EXPECT_EQ(Editor().m_Entities->GetCount(), 0);
    EXPECT_FALSE(Editor().m_Modified);
    Editor().OnSavePressed();
    EXPECT_EQ(Read(TARROW_SYSTEM), before);
    EXPECT_EQ(cStarmapScreen::Get().m_SquadPanels[0].m_TargetOffset, (tVec3<float>{0, 0, 0}))
        << "the map shows its panels again";
    EXPECT_GE(Control<cVellocText>("Floating/SystemMessage").GetText().Find("The editor closed"), 0);

    // An entity that goes while the editor is open takes its row along.
    Open();
    cSpaceEntity* sun = Find("tarrow_sun");
    ASSERT_TRUE(sun);
    const int rows = Control<cVellocListBox>("EntityListBox").GetLineCount();
    sun->DeleteSelf();
    NextFrame(2);
    EXPECT_EQ(Control<cVellocListBox>("EntityListBox").GetLineCount(), rows - 1);
    EXPECT_EQ(Control<cVellocListBox>("EntityListBox").FindLine("tarrow_sun"), cVellocListBox::NO_LINE);
}

// Closing plays the level from its files, as Reload does: with unsaved changes it asks the same way first.
TEST_F(EditorScreen, ClosingWithUnsavedChangesAsksFirst)
{
    ASSERT_TRUE(PlaceCorvette());
    ASSERT_TRUE(Editor().m_Modified);
    const cMessageScreen& box = cMessageScreen::Get();
    Open();
    ASSERT_TRUE(box.IsOpen());
    EXPECT_EQ(box.m_Text, CString("Do You really want to loose your changes?"));
    EXPECT_TRUE(Editor().IsActive());
    Click("Message/Button2");
    NextFrame(2);
    EXPECT_FALSE(box.IsOpen());
    EXPECT_TRUE(Editor().IsActive()) << "No keeps the editor open";
    EXPECT_TRUE(Editor().m_Modified);

    Open();
    ASSERT_TRUE(box.IsOpen());
    Click("Message/Button1");
    NextFrame(2);
    EXPECT_FALSE(Editor().IsActive());
    EXPECT_NE(cWorld::Get().m_GameMode, cWorld::GAME_MODE_EDITOR);
}

// The system's name, typed and entered as a developer does: a change counts as one, and what the file could not hold
// or the editor does not take is refused with a word.
TEST_F(EditorScreen, TheSolarSystemsNameCountsAsAChangeAndARefusedOneSaysWhy)
{
    Play(TARROW);
    Open();
    const CString hint = Info();
    auto& field = Control<cVellocEditField>("SolarSystemName");
    const struct
    {
        std::string m_Typed;
        const char* m_Name;
        const char* m_Words; ///< In the box afterwards; none for a name taken, after which it shows its hint.
    } cases[] = {
        {"", "Tarrow", "Not renamed: a solar system needs a name"},
        {"Tarrow \"Reach\"", "Tarrow", "Not renamed: the solar system's file cannot hold the name Tarrow \"Reach\""},
        {"Tarrow", "Tarrow", "Not renamed: the solar system's file cannot hold the name Tarrow \"Reach\""},
        // The field takes the first 40 characters, and said so as it refused the 41st (below).
        {std::string(300, 'n'), "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn", nullptr},
        {"Tarrow Reach", "Tarrow Reach", nullptr},
    };
    // A name taken after a refusal takes the refusal's words out of the box; an unchanged one leaves them.
    for (const auto& test : cases)
    {
        Editor().m_Modified = false;
        Click("SolarSystemName");
        field.SetText("");
        Type(test.m_Typed);
        Press(KEY_ENTER);
        NextFrame(2);
        EXPECT_EQ(cWorld::Get().GetActiveSolarSystem()->GetName(), CString(test.m_Name)) << test.m_Typed;
        EXPECT_EQ(field.GetText(), CString(test.m_Name)) << test.m_Typed;
        EXPECT_EQ(Info(), test.m_Words ? CString(test.m_Words) : hint) << test.m_Typed;
        EXPECT_EQ(Editor().m_Modified, !test.m_Words) << test.m_Typed;
    }
    Click("SolarSystemName");
    field.SetText("");
    Type(std::string(41, 'm'));
    EXPECT_EQ(field.GetText(), CString(std::string(40, 'm')));
    EXPECT_EQ(Info(), CString("A name holds at most 40 characters"));
    Press(KEY_ESCAPE);
    NextFrame(2);
    EXPECT_EQ(field.GetText(), CString("Tarrow Reach"));
    Click("Save");
    const cInfAnalyzer saved(TARROW_SYSTEM, cInfLoadOptions::ForTool());
    EXPECT_EQ(saved.GetRootSection().GetSectionAt(0).GetSection("Name")->GetString("English"), CString("Tarrow Reach"));
}

// Names typed into the panel: one that the file could not hold, or another entity's, is refused with a word and the
// panel shows the entity as it is; a rename takes the keys that name the entity along, and the saved file plays as
// the editor showed it.
TEST_F(EditorScreen, ARenameThatTheFileCouldNotHoldIsRefusedAndOneThatItCanTakesItsNamersAlong)
{
    Play(TARROW);
    Open();
    const CString hint = Info();
    cSpaceEntity* ashar = Find("ashar");
    ASSERT_TRUE(ashar);
    auto& name = Control<cVellocEditField>("EntityName");
    const auto retype = [&](cSpaceEntity* entity, const char* field, const std::string& text) {
        Editor().SelectEntity(entity);
        Editor().RefreshEntityPanel();
        Editor().m_Modified = false;
        Click(field);
        Control<cVellocEditField>(field).SetText("");
        Type(text);
        Press(KEY_ENTER);
        NextFrame(2);
    };
    const struct
    {
        const char* m_Field;
        std::string m_Typed;
        const char* m_Words;
    } refused[] = {
        {"EntityName", "", "Not renamed: an entity needs a name"},
        {"EntityName", "Belk", "Not renamed: belk is the name of another entity"},
        {"EntityName", "tarrow", "Not renamed: tarrow is the name of another entity"},
        {"EntityName", "bad\" } [x", "Not renamed: the solar system's file cannot hold the name bad\" } [x"},
        {"EntityName", "ashar]", "Not renamed: the solar system's file cannot hold the name ashar]"},
        {"EntityPosX", "abc", "Not changed: \"abc\" is not a number"},
        {"EntityPosX", "12abc", "Not changed: \"12abc\" is not a number"},
        {"EntityScaleZ", "0x1p200", "Not changed: \"0x1p200\" is not a decimal number"},
        {"EntityPosY", "1e39", "Not changed: \"1e39\" is too large: a number is at most 3.40282e+38"},
        {"EntityRotW", "", "Not changed: \"\" is not a number"},
    };
    const tVec3<float> place = ashar->GetPosition();
    for (const auto& test : refused)
    {
        retype(ashar, test.m_Field, test.m_Typed);
        EXPECT_EQ(Info(), CString(test.m_Words)) << test.m_Typed;
        EXPECT_EQ(ashar->GetStringID(), CString("ashar")) << test.m_Typed;
        EXPECT_EQ(name.GetText(), CString("ashar")) << test.m_Typed;
        EXPECT_EQ(ashar->GetPosition(), place) << test.m_Typed;
        EXPECT_FALSE(Editor().m_Modified) << test.m_Typed;
    }
    // A name field takes no more than the editor does, and says so as it refuses the 41st character.
    Click("EntityName");
    name.SetText("");
    Type(std::string(41, 'a'));
    EXPECT_EQ(name.GetText(), CString(std::string(40, 'a')));
    EXPECT_EQ(Info(), CString("A name holds at most 40 characters"));
    Press(KEY_ESCAPE);
    NextFrame(2);
    EXPECT_EQ(ashar->GetStringID(), CString("ashar"));

    // A place beyond the game's space is refused at its field, by the bound that the level's load holds it to; the
    // place mended takes the words out of the box.
    retype(ashar, "EntityPosX", "1e12");
    EXPECT_THAT(Info().Str(), testing::MatchesRegex("Not changed: 1e\\+12, -?[0-9]+, 0 lies beyond the game's space, "
                                                    "300000 from the centre"));
    EXPECT_EQ(ashar->GetPosition(), place);
    retype(ashar, "EntityPosX", "1200");
    EXPECT_EQ(Info(), hint);
    EXPECT_EQ(ashar->GetPosition().x, 1200);

    // A key's value that the file could not hold.
    auto& keys = Control<cVellocListBox>("PropEntityListBox");
    Editor().SelectEntity(ashar);
    Editor().RefreshEntityPanel();
    Editor().m_Modified = false;
    keys.m_Cursor = keys.FindLine("Morale: 60.00");
    ASSERT_NE(keys.m_Cursor, cVellocListBox::NO_LINE);
    Editor().OnPropEntityListBoxChanged();
    Control<cVellocEditField>("PropEntityEdit").SetText("6\"0");
    Editor().OnPropEntityEditChanged();
    Editor().OnPropEntityEditFocusLost();
    EXPECT_EQ(Info(), CString("Not changed: the solar system's file cannot hold the value 6\"0"));
    EXPECT_NE(keys.FindLine("Morale: 60.00"), cVellocListBox::NO_LINE);
    EXPECT_FALSE(Editor().m_Modified);

    // The planet, its moon's orbit and the sun renamed: the moon and the solar system name them by their new names. The
    // refusal above no longer stands in the box.
    retype(ashar, "EntityName", "Ashar_Prime");
    EXPECT_EQ(Info(), hint);
    EXPECT_EQ(ashar->GetStringID(), CString("ashar_prime"));
    EXPECT_TRUE(Editor().m_Modified);
    cSpaceEntity* sun = Find("tarrow_sun");
    ASSERT_TRUE(sun);
    retype(sun, "EntityName", "tarrow_star");
    ASSERT_EQ(sun->GetStringID(), CString("tarrow_star"));
    const std::vector<std::string> shown = Snapshot();
    Click("Save");
    ASSERT_EQ(Info(), CString("Saved Tarrow.inf"));
    const cInfAnalyzer saved(TARROW_SYSTEM, cInfLoadOptions::ForTool());
    const cIASection& system = saved.GetRootSection().GetSectionAt(0);
    EXPECT_EQ(system.GetString("Sun"), CString("tarrow_star"));
    EXPECT_EQ(system.GetSection("Entities")->GetSection("Ashar_Moon")->GetString("OrbitsAround"),
              CString("ashar_prime"));

    Editor().ReloadLevel();
    EXPECT_EQ(Snapshot(), shown) << "the file reads back into the entities that the editor showed";
    const auto* moon = KindCast<cPlanet>(Find("ashar_moon"));
    ASSERT_TRUE(moon);
    EXPECT_EQ(moon->GetOrbitsAround(), Find("ashar_prime"));
    EXPECT_EQ(cWorld::Get().GetActiveSolarSystem()->GetSun(), Find("tarrow_star"));
}

// Each solar system of the starter levels that has a file of its own, saved unchanged: the saved files play into the
// same entities as before, and the level starts whole from them.
TEST_F(EditorScreen, EverySolarSystemOfTheStarterLevelsSavedUnchangedReadsBackIntoTheSameEntities)
{
    for (const char* level :
         {TARROW, CROSSING, "game_inf/Levels/FourReaches/level.inf", "game_inf/Levels/Eightfold/level.inf"})
    {
        Play(level);
        Open();
        ASSERT_TRUE(Editor().IsActive()) << level;
        const std::vector<std::string> before = Snapshot();
        int saved = 0;
        while (true)
        {
            Editor().m_Modified = false;
            if (!Editor().m_SolarSystemFile.IsEmpty())
            {
                Click("Save");
                EXPECT_EQ(Info(), "Saved " + StringGetFileName(Editor().m_SolarSystemFile)) << level;
                ++saved;
            }
            if (cWorld::Get().GetActiveSolarSystem()->GetSolarSystemID() == 0)
                break;
            Editor().OnNextSolarSystemReleased();
        }
        EXPECT_GE(saved, 1) << level;
        Editor().ReloadLevel();
        EXPECT_EQ(Snapshot(), before) << level;
        Editor().m_Modified = false;
        Open();
        EXPECT_FALSE(Editor().IsActive()) << level;
        EXPECT_NE(cWorld::Get().m_GameMode, cWorld::GAME_MODE_EDITOR) << level << " plays again";
    }
}

// A size beyond the game's space would be refused when the level is next loaded: the save refuses it first, naming
// the file and the entity, and the file stays as it was.
TEST_F(EditorScreen, ASaveRefusesWhatTheLevelsLoadWouldRefuse)
{
    Play(TARROW);
    Open();
    const CString hint = Info();
    const std::string before = Read(TARROW_SYSTEM);
    const auto refused = [&](const char* words) {
        ASSERT_TRUE(Editor().m_Modified);
        Editor().OnSavePressed();
        EXPECT_TRUE(Editor().m_Modified) << words;
        EXPECT_EQ(Read(TARROW_SYSTEM), before) << words;
        EXPECT_THAT(Info().Str(), testing::MatchesRegex("Not saved: (.*/)?Tarrow.inf: \\[.*")) << words;
        EXPECT_THAT(Info().Str(), testing::HasSubstr(words));
    };

    Editor().SelectEntity(Find("ashar"));
    Editor().RefreshEntityPanel();
    auto& keys = Control<cVellocListBox>("PropEntityListBox");
    keys.m_Cursor = keys.FindLine("Diameter: 2600.00");
    ASSERT_NE(keys.m_Cursor, cVellocListBox::NO_LINE);
    Editor().OnPropEntityListBoxChanged();
    Control<cVellocEditField>("PropEntityEdit").SetText("1000000");
    Editor().OnPropEntityEditChanged();
    refused("[ashar] has a Diameter of 1e+06");
    Editor().OnPropEntityListBoxChanged();
    Control<cVellocEditField>("PropEntityEdit").SetText("2600");
    Editor().OnPropEntityEditChanged();
    EXPECT_EQ(Info(), hint) << "the mended value takes the refusal out of the box";

    Editor().OnSavePressed();
    EXPECT_EQ(Info(), CString("Saved Tarrow.inf"));
}

// Deleting what another part of the level names would save a file that names nothing, and every later start would
// play without it: the sun, the centre of a moon's orbit and a jump node that another solar system's leads to stay,
// with a word; what nothing names goes.
TEST_F(EditorScreen, WhatTheLevelNamesIsNotDeletedAndTheBoxSaysWhy)
{
    const auto deleting = [&](cSpaceEntity* entity) {
        Editor().SelectEntity(entity);
        Editor().m_Modified = false;
        Editor().OnDeletePressed();
        NextFrame(2);
    };
    Play(TARROW);
    Open();
    const struct
    {
        const char* m_Entity;
        const char* m_Words;
    } kept[] = {{"tarrow_sun", "Not deleted: tarrow_sun is the sun of Tarrow"},
                {"ashar", "Not deleted: ashar_moon orbits ashar"}};
    for (const auto& [id, words] : kept)
    {
        deleting(Find(id));
        EXPECT_TRUE(Find(id)) << id;
        EXPECT_EQ(Info(), CString(words)) << id;
        EXPECT_EQ(Editor().GetSelectedEntity(), Find(id)) << id;
        EXPECT_FALSE(Editor().m_Modified) << id;
    }
    deleting(Find("ashar_ore_1"));
    EXPECT_FALSE(Find("ashar_ore_1"));
    EXPECT_TRUE(Editor().m_Modified);
    Editor().m_Modified = false;
    Open();

    Play(CROSSING);
    Open();
    const cSolarSystem* shown = cWorld::Get().GetActiveSolarSystem();
    cJumpNode* gate = nullptr;
    for (cJumpNode& node : AllProducts<cJumpNode>())
        if (node.GetSolarSystem() == shown)
            gate = &node;
    ASSERT_TRUE(gate) << shown->GetStringID();
    deleting(gate);
    EXPECT_EQ(Info(), "Not deleted: the jump node " + gate->m_OtherNodeName + " of another solar system leads to " +
                          gate->GetStringID());
    EXPECT_FALSE(Editor().m_Modified);
}
