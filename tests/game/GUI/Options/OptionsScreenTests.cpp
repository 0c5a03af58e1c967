#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Materials/MaterialSettings.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocHorizontalScrollBar.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/Effects/EffectSystem.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/Planet.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/Options/OptionsScreen.h"
#include "game/GUI/Start/CameraAnimator.h"
#include "game/GUI/Start/StartScreen.h"
#include "game/GUI/StatScreen.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/Simulation.h"
#include "game/GameLogic/World.h"
#include "game/Settings/Options.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/GUI/Support/MessageBoxScreen.h"
#include "tests/game/GUI/Support/StarterInterface.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace
{
constexpr const char* LEVEL = "game_inf/Levels/TestDuel/level.inf";

/// The options screen with every control that it binds, on a plain layout.
std::string OptionsLayout()
{
    // Below the options, as in the game's own layout.
    std::string text = R"([Stat] { shortcut = "Enter", 13 shortcut = "Escape", 27
                                   [EmpireButton] { type = "Button" TwoDArea = 490, 0, 280, 40 }
                                   [ExitButton] { type = "Button" TwoDArea = 40, 548, 150, 37 } })"
                       "\n[Options]\n{\n shortcut = \"Escape\", 27\n";
    auto add = [&](const std::string& name, const std::string& body) {
        text += " [" + name + "] { " + body + " Visible = 0 }\n";
    };
    text += R"( [Draw] { type = "Text" TwoDArea = 0, 0, 1, 1 })"
            "\n";
    for (int n = 1; n <= 9; ++n)
        add("Button" + std::to_string(n), "type = \"Button\" TwoDArea = 10, " + std::to_string(40 * n) + ", 100, 30");
    add("DefaultsButton", R"(type = "Button" TwoDArea = 300, 500, 100, 30)");
    add("DefaultsText", R"(type = "Text" TwoDArea = 200, 500, 90, 30)");
    add("SaveFiles", R"(type = "ListBox" TwoDArea = 200, 40, 400, 300 ScrollBar = "ScrollBar")");
    add("ScrollBar", R"(type = "ScrollBar" TwoDArea = 610, 56, 16, 268 UpButton = "ScrollBarUpArrow" )"
                     R"(DownButton = "ScrollBarDownArrow")");
    add("ScrollBarUpArrow", R"(type = "Button" TwoDArea = 610, 40, 16, 16)");
    add("ScrollBarDownArrow", R"(type = "Button" TwoDArea = 610, 324, 16, 16)");
    add("FakeText", R"(type = "Text" TwoDArea = 200, 40, 50, 16)");
    add("SaveField", R"(type = "EditField" TwoDArea = 250, 40, 300, 16)");
    add("StatusSor", R"(type = "Text" TwoDArea = 200, 350, 400, 20)");
    for (const std::string slider : {"ScrollBar2", "ScrollBar3", "ScrollBar4", "GammaScrollBar"})
    {
        for (const char* part : {"LeftImage", "RightImage", "Alap"})
            add(slider + part, R"(type = "Image")");
        add(slider + "LeftArrow", R"(type = "Button" TwoDArea = 700, 500, 10, 10)");
        add(slider + "RightArrow", R"(type = "Button" TwoDArea = 720, 500, 10, 10)");
        add(slider, "type = \"HorizontalScrollBar\" TwoDArea = 500, 400, 200, 20 Steps = 101 LeftButton = \"" + slider +
                        "LeftArrow\" RightButton = \"" + slider + "RightArrow\"");
    }
    for (int k = 1; k <= 3; ++k)
        add("SoundText" + std::to_string(k), R"(type = "Text" TwoDArea = 200, 400, 100, 20)");
    auto rows = [&](const std::string& prefix, int count) {
        for (int n = 1; n <= count; ++n)
        {
            const std::string y = std::to_string(40 + 30 * n);
            add(prefix + std::to_string(n), "type = \"Text\" TwoDArea = 200, " + y + ", 100, 20");
            add(prefix + std::to_string(n) + "Value", "type = \"Text\" TwoDArea = 310, " + y + ", 100, 20");
            add(prefix + std::to_string(n) + "Button", "type = \"Button\" TwoDArea = 420, " + y + ", 100, 20");
        }
    };
    rows("GfxText", 8);
    rows("GameText", 5);
    add("ThePopUp", R"(type = "PopupMenu" TwoDArea = 0, 0, 1, 1)");
    return text + "}\n" + Testing::MessageBoxScreen();
}

/// The options screen over the starter duel, with its own folder of saves, opened and on page 0.
class OptionsScreen : public cVellocTest
{
protected:
    OptionsScreen()
    {
        Screen("Options").Deactivate();
        Screen("Message").Deactivate();
        Screen("Stat").Deactivate();
        StartSimulation();
        cGame::Get().StartLevel(LEVEL, 2, 1, 0, "");
        cGame::Get().StartPlay();
        fs::remove("Save");
        fs::create_directories("Save");
        Open();
    }

    ~OptionsScreen() override
    {
        if (cGame* game = cGame::GetIfExists())
            game->CloseWorld();
    }

    void Open()
    {
        Screen("Options").Activate();
        NextFrame(2);
    }

    /// Selects the line of the save list as a click on it would.
    void Select(int line)
    {
        m_Screen.m_pSaveList->m_Cursor = line;
        m_Screen.OnSaveListClick();
    }

    static std::vector<std::string> SaveFiles()
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator("Save"))
            names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        return names;
    }

    static CString Status() { return Control<cVellocText>("StatusSor").GetText(); }
    static bool Shown(std::string_view control) { return Control(control).m_bVisible; }

    bool Prepare()
    {
        Testing::UseStarterContentWithOwnInterface();
        Load(OptionsLayout());
        return true;
    }

    bool m_Prepared = Prepare();
    cOptionsScreen& m_Screen = cOptionsScreen::Get();
};
} // namespace

TEST_F(OptionsScreen, EveryGeneralRowShowsAndStoresItsValueAndTakesItsFirstEntryForAnyOther)
{
    cOptions& options = cOptions::Get();
    struct sRow
    {
        int m_Item;
        int* m_Field;
        std::vector<CString>* m_Texts;
    };
    const sRow rows[] = {{1, &options.Difficulty, &m_Screen.m_aDifficultyTexts},
                         {2, &options.TooltipDelay, &m_Screen.m_aTooltipDelayTexts},
                         {3, &options.ReverseMouse, &m_Screen.m_aReverseMouseTexts},
                         {4, &options.RandomEventProbability, &m_Screen.m_aRandomEventTexts},
                         {5, &options.AutoSaveProbability, &m_Screen.m_aAutoSaveTexts}};
    for (const sRow& row : rows)
    {
        const cVellocText& field = Control<cVellocText>(CStringFormat("GameText%dValue", row.m_Item).Str());
        const int count = static_cast<int>(row.m_Texts->size());
        for (int value : {0, count - 1, count, 666})
        {
            m_Screen.ApplyGraphicsSettings(cOptionsScreen::OptionsPage_General, row.m_Item, value, true);
            const int kept = value < count ? value : 0;
            EXPECT_EQ(*row.m_Field, kept) << row.m_Item << " at " << value;
            EXPECT_EQ(field.GetText(), (*row.m_Texts)[static_cast<size_t>(kept)]) << row.m_Item << " at " << value;
        }
        *row.m_Field = 1;
        m_Screen.ApplyGraphicsSettings(cOptionsScreen::OptionsPage_General, row.m_Item, -1, true);
        EXPECT_EQ(*row.m_Field, 1) << "a negative value does nothing";
    }
}

TEST_F(OptionsScreen, GraphicsRowsPutTheirValuesIntoEffectOnlyWhenAsked)
{
    cOptions& options = cOptions::Get();
    m_Screen.ApplyGraphicsSettings(cOptionsScreen::OptionsPage_Graphics, 2, 2, true);
    EXPECT_EQ(TextureFilterMode, eTextureFiltering::Trilinear);
    m_Screen.ApplyGraphicsSettings(cOptionsScreen::OptionsPage_Graphics, 2, 0, false);
    EXPECT_EQ(options.TextureFiltering, 0);
    EXPECT_EQ(TextureFilterMode, eTextureFiltering::Trilinear) << "stored and shown, not applied";

    m_Screen.ApplyGraphicsSettings(cOptionsScreen::OptionsPage_Graphics, 5, 1, true);
    EXPECT_EQ(MaterialLevel, 1U);
    m_Screen.ApplyGraphicsSettings(cOptionsScreen::OptionsPage_Graphics, 7, 0, true);
    EXPECT_FLOAT_EQ(GetParticleFactor(), 0.25F);
    m_Screen.ApplyGraphicsSettings(cOptionsScreen::OptionsPage_Graphics, 7, 3, true);
    EXPECT_FLOAT_EQ(GetParticleFactor(), 1.0F);

    m_Screen.ApplyGraphicsSettings(cOptionsScreen::OptionsPage_Graphics, 3, 7, true);
    EXPECT_EQ(options.TextureSize, 0) << "beyond the list: the first entry, stored";
    EXPECT_EQ(Control<cVellocText>("GfxText3Value").GetText(), m_Screen.m_aTextureSizeTexts[0]);
    m_Screen.ApplyGraphicsSettings(cOptionsScreen::OptionsPage_Graphics, 6, 0, true);
    EXPECT_EQ(m_Screen.m_aAntialiasingTexts.size(), 1U) << "the device offers no multisampling";

    for (const auto& [value, factor] :
         {std::pair{0, 1.0F}, std::pair{1, 0.6F}, std::pair{2, 0.35F}, std::pair{5, 0.35F}})
        EXPECT_FLOAT_EQ(cOptionsScreen::LodFactorOf(value), factor) << value;
    MaterialLevel = 2;
    TextureFilterMode = eTextureFiltering::AsAuthored;
}

TEST_F(OptionsScreen, TheResolutionRowFindsTheStoredSizeAndFallsBackToTheFirstMode)
{
    cOptions& options = cOptions::Get();
    ASSERT_GE(m_Screen.m_aDisplayModes.size(), 6U);
    EXPECT_EQ(m_Screen.m_aResolutionTexts.front(), "800x600x24");
    for (const cDisplayMode& mode : m_Screen.m_aDisplayModes)
        EXPECT_EQ(mode.Width * 3, mode.Height * 4);

    options.ResolutionX = 1024;
    options.ResolutionY = 768;
    m_Screen.ApplyGraphicsSettings(cOptionsScreen::OptionsPage_Graphics, 1, cOptionsScreen::STORED_RESOLUTION, true);
    EXPECT_EQ(Control<cVellocText>("GfxText1Value").GetText(), "1024x768x24");

    options.ResolutionX = 1000;
    options.ResolutionY = 700;
    m_Screen.ApplyGraphicsPage(false);
    EXPECT_EQ(options.ResolutionX, 800) << "an unoffered size becomes the first mode, stored";
    EXPECT_EQ(options.ResolutionY, 600);

    // In full screen the device takes the size, and every camera draws over the whole of it.
    const auto wide = std::ranges::find(m_Screen.m_aResolutionTexts, CString("1024x768x24"));
    ASSERT_NE(wide, m_Screen.m_aResolutionTexts.end());
    const int index = static_cast<int>(wide - m_Screen.m_aResolutionTexts.begin());
    int resized = 0;
    m_Screen.m_ResolutionChanged = [&] { ++resized; };
    const int oldWidth = cGfxApi::PresentParams.BackBufferWidth;
    const int oldHeight = cGfxApi::PresentParams.BackBufferHeight;
    options.ResolutionX = 800;
    options.ResolutionY = 600;
    options.Save(false);
    m_Screen.ApplyGraphicsSettings(cOptionsScreen::OptionsPage_Graphics, 1, index, true);
    EXPECT_EQ(resized, 0) << "in a window the size waits for the next start";
    EXPECT_TRUE(Screen("Message").m_Active) << "and the player is told so";
    EXPECT_EQ(Control<cVellocText>("Message/Text").GetText(), "#iOPT_SIZE_AT_NEXT_START#");
    options.Load(false);
    EXPECT_EQ(options.ResolutionX, 1024) << "stored at once, for a next start that comes without closing the options";
    EXPECT_EQ(options.ResolutionY, 768);
    Screen("Message").Deactivate();
    cGfxApi::FullScreen = true;
    m_Screen.ApplyGraphicsSettings(cOptionsScreen::OptionsPage_Graphics, 1, index, true);
    cGfxApi::FullScreen = false;
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(cGfxApi::PresentParams.BackBufferWidth, 1024);
    const std::vector<const cScreen*> screens = [] {
        std::vector<const cScreen*> all;
        for (cCameraEntity& entity : AllProducts<cCameraEntity>())
            all.push_back(&entity.GetSceneCamera());
        all.push_back(Screen("Options").m_Camera.get());
        return all;
    }();
    ASSERT_GE(screens.size(), 2U);
    for (const cScreen* screen : screens)
    {
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetBottomRight(), (tVec2<float>{1024, 768}));
        EXPECT_EQ(screen->GetScreenCenter(), (tVec2<float>{512, 384}));
    }
    cGfxApi::DisplaySettings settings{};
    settings.BackBufferWidth = oldWidth;
    settings.BackBufferHeight = oldHeight;
    cGfxApi::ResetDevice(&settings);
}

TEST_F(OptionsScreen, TheResolutionRowNamesTheWideSizeTheGameRunsIn)
{
    cOptions& options = cOptions::Get();
    const cGfxApi::DisplaySettings before = cGfxApi::PresentParams;
    cGfxApi::DisplaySettings wide{};
    wide.BackBufferWidth = 1280;
    wide.BackBufferHeight = 800;
    cGfxApi::ResetDevice(&wide);
    ASSERT_EQ(cGfxApi::PresentParams.BackBufferWidth, 1280);
    options.ResolutionX = 1280;
    options.ResolutionY = 800;
    for (int pass = 0; pass < 2; ++pass)
    {
        m_Screen.ApplyGraphicsPage(false);
        EXPECT_EQ(Control<cVellocText>("GfxText1Value").GetText(), "1280x800x24");
        EXPECT_EQ(options.ResolutionX, 1280);
        EXPECT_EQ(options.ResolutionY, 800);
    }
    EXPECT_EQ(std::ranges::count(m_Screen.m_aResolutionTexts, CString("1280x800x24")), 1)
        << "the running size is offered once, so that it can be chosen again";
    m_Screen.m_aDisplayModes.pop_back();
    m_Screen.m_aResolutionTexts.pop_back();
    cGfxApi::DisplaySettings restore{};
    restore.BackBufferWidth = before.BackBufferWidth;
    restore.BackBufferHeight = before.BackBufferHeight;
    cGfxApi::ResetDevice(&restore);
}

TEST_F(OptionsScreen, GammaBuildsItsRampAndHandsItToTheDevice)
{
    const cGammaRamp none = cOptionsScreen::MakeGammaRamp(0);
    for (size_t i = 0; i < 256; ++i)
        ASSERT_EQ(none.Red[i], i * 257) << i;
    const cGammaRamp full = cOptionsScreen::MakeGammaRamp(100);
    EXPECT_EQ(full.Green[0], 0);
    EXPECT_EQ(full.Blue[255], 65535);
    EXPECT_NEAR(full.Red[128], (1 - std::pow(127.0 / 255.0, 6)) * 65535, 1.0);

    m_Screen.ApplyGraphicsSettings(cOptionsScreen::OptionsPage_Graphics, 8, 100, false);
    EXPECT_EQ(cOptions::Get().Gamma, 100);
    EXPECT_EQ(Device().m_GammaRamp.Red, full.Red) << "whatever the flag";
}

TEST_F(OptionsScreen, ThePageControlsFollowThePageAndWhereTheScreenOpened)
{
    ASSERT_EQ(m_Screen.m_nPage, cOptionsScreen::OptionsPage_LoadSave);
    EXPECT_TRUE(Shown("Button1") && Shown("Button5") && Shown("Button8") && Shown("Button6"));
    EXPECT_FALSE(Shown("Button7") || Shown("Button9")) << "no player's slot is selected";
    EXPECT_TRUE(Shown("SaveFiles"));
    Select(3);
    NextFrame();
    EXPECT_TRUE(Shown("Button7") && Shown("Button9"));

    struct sCase
    {
        bool m_FromStart;
        bool m_FromWin;
        std::vector<std::string_view> m_Shown;
        std::vector<std::string_view> m_Hidden;
    };
    const sCase cases[] = {
        {true, false, {"Button1", "Button5", "Button6", "Button9"}, {"Button7", "Button8"}},
        {false, true, {"Button6", "Button8"}, {"Button1", "Button5", "Button7", "Button9"}},
    };
    for (const sCase& test : cases)
    {
        m_Screen.m_bFromStartScreen = test.m_FromStart;
        m_Screen.m_bFromWinScreen = test.m_FromWin;
        NextFrame();
        for (std::string_view control : test.m_Shown)
            EXPECT_TRUE(Shown(control)) << control << " " << test.m_FromStart;
        for (std::string_view control : test.m_Hidden)
            EXPECT_FALSE(Shown(control)) << control << " " << test.m_FromStart;
    }
    m_Screen.m_bFromStartScreen = m_Screen.m_bFromWinScreen = false;

    Click("Button2");
    NextFrame(2);
    EXPECT_TRUE(Shown("GfxText1Button") && Shown("GammaScrollBar") && Shown("DefaultsButton"));
    EXPECT_FALSE(Shown("GfxText6") || Shown("SaveFiles")) << "no anti-aliasing row";
    Click("Button4");
    NextFrame(2);
    EXPECT_TRUE(Shown("GameText1Button") && Shown("GameText5Value"));
    EXPECT_FALSE(Shown("GfxText1Button") || Shown("ScrollBar2"));
    Click("Button3");
    NextFrame(2);
    EXPECT_TRUE(Shown("ScrollBar2") && Shown("ScrollBar4RightArrow") && Shown("SoundText3"));
}

TEST_F(OptionsScreen, TheSaveListHas99LinesOfWhichOnlyNumberedFilesFillTheirSlots)
{
    struct sName
    {
        const char* m_File;
        int m_Slot;
    };
    for (const sName& test : {sName{"05 My base.dat", 5}, sName{"99 x.dat", 99}, sName{"5 x.dat", -1},
                              sName{"00 x.dat", -1}, sName{"ab x.dat", -1}, sName{"07x.dat", -1}, sName{"0", -1}})
        EXPECT_EQ(cOptionsScreen::SlotFromFileName(test.m_File), test.m_Slot) << test.m_File;
    EXPECT_EQ(cOptionsScreen::SaveNameFromFileName("05 My base.dat"), "My base");

    for (const char* file : {"Save/05 My base.dat", "Save/05 Other.dat", "Save/5 x.dat", "Save/00 x.dat"})
        Testing::WriteFile(file, "a save");
    m_Screen.FillSaveList();
    const cVellocListBox& list = *m_Screen.m_pSaveList;
    ASSERT_EQ(list.GetLineCount(), 99);
    EXPECT_EQ(list.GetLineKey(4), "05 My base.dat") << "the first name stands for the slot";
    EXPECT_EQ(list.GetLineText(4), "5. #t50#My base");
    EXPECT_EQ(list.GetLineKey(3), cOptionsScreen::EMPTY_SLOT);
    EXPECT_TRUE(list.GetLineText(3).StartsWith("4. #t50#...."));
    EXPECT_FALSE(list.GetLineText(0).StartsWith("1. #t50#....")) << "the game's own slots are labelled";
    EXPECT_EQ(m_Screen.m_aSaveFiles.size(), 2U);
}

TEST_F(OptionsScreen, FileNamesAreUtf8AndTheListShowsThemInTheFontsCharacters)
{
    struct sName
    {
        const char* m_File;
        const char* m_Shown;
    };
    const sName names[] = {
        {"05 My base.dat", "My base"},
        {"06 Zo\xC3\xAB's.dat", "Zo\xEB's"},
        {"07 Zo\xE6\x97\xA5.dat", "Zo?"},        // beyond the game texts' characters: one mark
        {"08 Zo\xD0\x96.dat", "Zo\xFF\x96\x88"}, // a wide character, which the printer marks where the font lacks it
        {"09 Zo\xEB.dat", "Zo\xEB"},             // no UTF-8: the font's 8-bit characters, as a level name stood
        {"10 Zo\xC3\xAB\xEB.dat", "Zo\xC3\xAB\xEB"}, // one faulty byte makes the whole name 8-bit
    };
    for (const sName& name : names)
        EXPECT_EQ(cOptionsScreen::SaveNameFromFileName(name.m_File), name.m_Shown) << name.m_File;

    for (const sName& name : names)
        Testing::WriteFile(std::string("Save/") + name.m_File, "a save");
    m_Screen.FillSaveList();
    const cVellocListBox& list = *m_Screen.m_pSaveList;
    EXPECT_EQ(list.GetLineText(5), "6. #t50#Zo\xEB's");
    EXPECT_EQ(list.GetLineKey(5), "06 Zo\xC3\xAB's.dat") << "the file as the folder names it";
    EXPECT_EQ(list.GetLineText(6), "7. #t50#Zo?");

    // Written in UTF-8; the older 8-bit name, saved again under the name it shows, becomes UTF-8 and goes.
    Select(10);
    m_Screen.SaveToSelectedSlot("Zo\xEB's");
    EXPECT_TRUE(fs::exists("Save/11 Zo\xC3\xAB's.dat"));
    EXPECT_EQ(m_Screen.m_pSaveList->GetLineText(10), "11. #t50#Zo\xEB's");
    Select(8);
    m_Screen.SaveToSelectedSlot(cOptionsScreen::SaveNameFromFileName(m_Screen.m_pSaveList->GetSelectedKey()));
    EXPECT_TRUE(fs::exists("Save/09 Zo\xC3\xAB.dat"));
    EXPECT_FALSE(fs::exists("Save/09 Zo\xEB.dat"));
}

TEST_F(OptionsScreen, ASecondClickOnTheSameLineWithin50RefreshesLoadsIt)
{
    Testing::WriteFile("Save/04 Base.dat", "no save at all");
    m_Screen.FillSaveList();
    const cWorld* world = cGame::Get().GetWorld();
    EXPECT_FALSE(m_Screen.m_fClickFrames < cOptionsScreen::DOUBLE_CLICK_FRAMES) << "no click before the first";
    for (const auto& [frames, loads] : {std::pair{49.0F, true}, std::pair{50.0F, false}})
    {
        Select(3);
        m_Screen.m_fClickFrames = frames;
        Select(3);
        EXPECT_EQ(Status().IsEmpty(), !loads) << frames;
        Control<cVellocText>("StatusSor").SetText("");
    }
    EXPECT_EQ(cGame::Get().GetWorld(), world) << "a file that is no save leaves the game as it was";
    EXPECT_TRUE(Screen("Options").m_Active) << "and the screen up, with the cause";
}

TEST_F(OptionsScreen, LoadAndDeleteSayWhyTheyDoNothingAndAnotherSlotTakesTheOldWordAway)
{
    Testing::WriteFile("Save/04 Base.dat", "no save at all");
    m_Screen.FillSaveList();
    Select(0); // "Level start", which a skirmish has not written
    m_Screen.OnLoadButton();
    EXPECT_THAT(Status().Str(), testing::HasSubstr("#iOPT_EMPTY_SLOT#"));
    Select(1);
    EXPECT_TRUE(Status().IsEmpty());
    m_Screen.OnDeleteButton();
    EXPECT_THAT(Status().Str(), testing::HasSubstr("#iOPT_EMPTY_SLOT#"));
    EXPECT_FALSE(cMessageScreen::Get().IsOpen()) << "nothing to ask about";
    Select(3);
    EXPECT_TRUE(Status().IsEmpty()) << "the word on the slot chosen before goes";
    m_Screen.OnLoadButton();
    EXPECT_FALSE(Status().IsEmpty()) << "a damaged file is named";
}

TEST_F(OptionsScreen, TheCauseOfARefusedLoadLeavesOutTheNameThatTheChosenLineShows)
{
    // The longest name that the save field takes.
    const std::string name(60, 'w');
    Testing::WriteFile("Save/05 " + name + ".dat", "no save at all");
    m_Screen.FillSaveList();
    Select(4);
    m_Screen.OnLoadButton();
    const std::string status = Status().Str();
    EXPECT_THAT(status, testing::StartsWith(CString(cOptionsScreen::STATUS_COLOUR) + "The saved game is damaged: "))
        << status;
    EXPECT_THAT(status, testing::Not(testing::HasSubstr("www"))) << status;
    EXPECT_THAT(status, testing::Not(testing::HasSubstr("File Error"))) << status;
}

TEST_F(OptionsScreen, OverTheStartScreenASaveThatTheLoadRefusesLeavesTheDemoAndItsFlightAsTheyWere)
{
    // Only the load finds these faults, as it revives the save's products: the page checked less before it left the
    // start screen, and the demo's flight stopped for a save that was then refused.
    cPlanet& planet = *AllProducts<cPlanet>().begin();
    planet.m_TerraformNewPlanetType = "planet_nowhere";
    cGame::Get().SaveGame("Save/04 Terraformed.dat");
    planet.m_TerraformNewPlanetType.Empty();
    cGame::Get().SaveGame("Save/05 Good.dat");
    cStartScreen::Get();
    m_Screen.m_bFromStartScreen = true;
    m_Screen.FillSaveList();
    cCameraAnimator& flight = cCameraAnimator::Get();
    const cWorld* demo = cGame::Get().GetWorld();

    flight.m_Playing = true;
    Select(3);
    m_Screen.OnLoadButton();
    EXPECT_THAT(Status().Str(), testing::HasSubstr("planet_nowhere"));
    EXPECT_EQ(cGame::Get().GetWorld(), demo);
    EXPECT_TRUE(flight.m_Playing) << "the demo flies on";

    Select(4);
    m_Screen.OnLoadButton();
    EXPECT_THAT(Status().Str(), testing::HasSubstr("#iC_OPT_42#"));
    EXPECT_FALSE(flight.m_Playing) << "stopped for the save that loads";
    cStartScreen::Destroy();
    cCameraAnimator::Destroy();
}

TEST_F(OptionsScreen, SavingWritesTheSlotRenamingReplacesItsFileAndDeleteAsksFirst)
{
    m_Screen.FillSaveList();
    Select(3);
    m_Screen.SaveToSelectedSlot("Base");
    EXPECT_EQ(SaveFiles(), std::vector<std::string>{"04 Base.dat"});
    EXPECT_EQ(Status(), "#c100,255,100,255##iC_OPT_43#")
        << "the page's own words of a save done, not in the red of a failure";
    EXPECT_EQ(m_Screen.m_pSaveList->GetLineKey(3), "04 Base.dat");

    m_Screen.SaveToSelectedSlot("Base 2");
    EXPECT_EQ(SaveFiles(), std::vector<std::string>{"04 Base 2.dat"});
    // The version before kept a save's script under the name without the extension, where a program of that version
    // would find it beside the new save and run it.
    Testing::WriteFile("Save/04 Base 2.scp", "<Script>of the version before's save of this name</Script>");
    m_Screen.SaveToSelectedSlot("base 2");
    EXPECT_EQ(SaveFiles().size(), 1U) << "the slot's own name again, in another case, overwrites it";

    for (const char* name : {"../x", "a/b", "a\\b", ".x", "c:d", "a\x01"})
    {
        m_Screen.SaveToSelectedSlot(name);
        EXPECT_EQ(SaveFiles().size(), 1U) << name;
        EXPECT_TRUE(Status().Find("OPT_BAD_SAVE_NAME") >= 0) << name;
    }
    EXPECT_FALSE(fs::exists("x.dat") || fs::exists("Save/04 a"));

    cGame::Get().CloseWorld();
    m_Screen.SaveToSelectedSlot("Lost");
    EXPECT_EQ(SaveFiles().size(), 1U) << "a failed save keeps the slot's file";
    EXPECT_TRUE(Status().Find("OPT_SAVE_FAILED") >= 0);
    EXPECT_TRUE(Status().StartsWith(cOptionsScreen::STATUS_COLOUR)) << "a failure in red";

    m_Screen.OnDeleteButton();
    ASSERT_TRUE(cMessageScreen::Get().IsOpen());
    EXPECT_EQ(cMessageScreen::Get().m_Text, "#iOPT_DELETE_SAVE#") << "not the quit question";
    m_Screen.OnDeleteAnswer(cMessageScreen::RESULT_NO);
    EXPECT_EQ(SaveFiles().size(), 1U);
    m_Screen.OnDeleteAnswer(cMessageScreen::RESULT_YES);
    EXPECT_TRUE(SaveFiles().empty());
    EXPECT_EQ(Status(), CString(cOptionsScreen::DONE_COLOUR) + "#iC_OPT_40#");
    EXPECT_EQ(m_Screen.m_pSaveList->GetLineKey(3), cOptionsScreen::EMPTY_SLOT);
}

// A file that went between the question and the answer, or a folder of a save's name, is not told as deleted.
TEST_F(OptionsScreen, DeleteThatRemovesNothingSaysSo)
{
    for (const bool isFolder : {false, true})
    {
        Testing::WriteFile("Save/04 Base.dat", "a save");
        m_Screen.FillSaveList();
        Select(3);
        m_Screen.OnDeleteButton();
        ASSERT_TRUE(cMessageScreen::Get().IsOpen());
        fs::remove("Save/04 Base.dat");
        if (isFolder)
            fs::create_directory("Save/04 Base.dat");
        m_Screen.OnDeleteAnswer(cMessageScreen::RESULT_YES);
        EXPECT_THAT(Status().Str(), testing::Not(testing::HasSubstr("C_OPT_40"))) << isFolder;
        EXPECT_THAT(Status().Str(), testing::HasSubstr(isFolder ? "Is a directory" : "No such file")) << isFolder;
        EXPECT_EQ(isFolder, fs::is_directory("Save/04 Base.dat"));
        fs::remove("Save/04 Base.dat");
    }
}

TEST_F(OptionsScreen, ASlotsMissionScriptGoesWithItsSaveWhenItIsRenamedOrOverwritten)
{
    cGame::Get().CloseWorld();
    cGame::Get().StartLevel("game_inf/Levels/TestScriptsAF/level.inf", 2, 1, 0, "");
    cGame::Get().StartPlay();
    m_Screen.FillSaveList();
    Select(3);
    m_Screen.SaveToSelectedSlot("Story");
    EXPECT_EQ(SaveFiles(), (std::vector<std::string>{"04 Story.dat", "04 Story.dat.scp"}));
    m_Screen.SaveToSelectedSlot("Told");
    EXPECT_EQ(SaveFiles(), (std::vector<std::string>{"04 Told.dat", "04 Told.dat.scp"}));

    cGame::Get().CloseWorld();
    cGame::Get().StartLevel(LEVEL, 2, 1, 0, "");
    cGame::Get().StartPlay();
    m_Screen.SaveToSelectedSlot("Told");
    EXPECT_EQ(SaveFiles(), std::vector<std::string>{"04 Told.dat"}) << "the duel has no mission script";
}

TEST_F(OptionsScreen, TheNameEntryOpensOnTheLineAndEscapeCancelsItWithoutClosing)
{
    Testing::WriteFile("Save/04 Base.dat", "a save");
    m_Screen.FillSaveList();
    Select(3);
    const CString shown = m_Screen.m_pSaveList->GetLineText(3);
    Click("Button7");
    ASSERT_TRUE(m_Screen.m_bEnteringSaveName);
    EXPECT_EQ(Control<cVellocEditField>("SaveField").GetText(), "Base");
    EXPECT_TRUE(Shown("Button7") && !Shown("Button6"));
    Press(27);
    EXPECT_FALSE(m_Screen.m_bEnteringSaveName);
    EXPECT_EQ(m_Screen.m_pSaveList->GetLineText(3), shown);
    EXPECT_TRUE(Screen("Options").m_Active);

    Press(27);
    NextFrame(3);
    EXPECT_FALSE(Screen("Options").m_Active) << "Escape again closes it";
    EXPECT_FALSE(cGame::Get().m_Frozen) << "and the game runs again";
}

TEST_F(OptionsScreen, TheDifficultyReachesTheHolderAlsoAfterTheHolderIsReplaced)
{
    cOptions& options = cOptions::Get();
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_EQ(options.m_Campaign, &cGameDataHolder::Get());
        m_Screen.ApplyGraphicsSettings(cOptionsScreen::OptionsPage_General, 1, 2, true);
        m_Screen.ApplyGraphicsSettings(cOptionsScreen::OptionsPage_General, 4, 3, true);
        options.Save(true);
        EXPECT_EQ(cGameDataHolder::Get().m_Difficulty, 2);
        EXPECT_EQ(cGameDataHolder::Get().m_RandomEvents, 3);
        cGameDataHolder::Destroy();
        EXPECT_EQ(options.m_Campaign, nullptr);
        cGameDataHolder::Get();
    }
    cGame::Get().m_SinglePlayer = 0;
    options.Difficulty = 1;
    options.Save(true);
    EXPECT_EQ(cGameDataHolder::Get().m_Difficulty, 0) << "a network game keeps the difficulty agreed on";
    cGame::Get().m_SinglePlayer = 1;
}

TEST_F(OptionsScreen, TheStatisticsOpenedOverItSendItAwayAndStayInFront)
{
    ASSERT_EQ(m_Screen.m_nPage, cOptionsScreen::OptionsPage_LoadSave);
    cStatScreen::Get().Open(cStatScreen::EXIT_TO_MENU);
    EXPECT_TRUE(m_Screen.m_bClosing);
    NextFrame(120);
    EXPECT_FALSE(Screen("Options").m_Active);
    EXPECT_TRUE(Screen("Stat").m_Active);
}

TEST_F(OptionsScreen, OverASinglePlayerLevelItFreezesTheGameUntilItClosesAndItsExitQuestionEndsTheLevelOnlyOnYes)
{
    EXPECT_TRUE(cGame::Get().m_Frozen);
    for (const int answer : {cMessageScreen::RESULT_NO, cMessageScreen::RESULT_NO_ANSWER})
    {
        m_Screen.OnExitGameAnswer(answer);
        EXPECT_EQ(cGame::Get().m_ExitGameState, cGame::EXIT_NONE) << answer;
    }

    // Back starts the fold; once folded the screen leaves and the game runs again.
    Press(27);
    EXPECT_TRUE(m_Screen.m_bClosing);
    NextFrame(120);
    EXPECT_FALSE(Screen("Options").m_Active);
    EXPECT_FALSE(cGame::Get().m_Frozen);

    Open();
    EXPECT_TRUE(cGame::Get().m_Frozen);
    m_Screen.OnExitGameAnswer(cMessageScreen::RESULT_YES);
    EXPECT_EQ(cGame::Get().m_ExitGameState, cGame::EXIT_TO_MENU) << "the level is lost";
}
