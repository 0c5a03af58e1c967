#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Math/InfItemReaders.h"
#include "COMMON/Network/Lobby/LobbyRecords.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Platform/Window/WindowEvent.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocImage.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocScrollBar.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/Controls/VellocTextButton.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/GUI/Editor/EditorScreen.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/Options/OptionsScreen.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GUI/TextFit.h"
#include "game/GameLogic/LanguageServer.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/game/Entities/Support/StarterContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <ranges>
#include <set>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>

// The starter interface against the texts that it is to hold: those that its layout writes into its boxes, and the
// longest that the screens write there from the game's data, on displays of the three usual sizes. A text wider or
// taller than its box runs over what lies beside it or is cut at the box's edge.

namespace
{
struct sDisplay
{
    int m_Width;
    int m_Height;
};

constexpr sDisplay DISPLAYS[] = {{800, 600}, {1024, 768}, {1280, 800}};

/// Room for the rounding of a glyph's edge.
constexpr float SLACK = 1;
/// The width of a button frame's rim, on each side.
constexpr float BUTTON_RIM = 3;

/// The starter content's interface and fonts on a null device of one display's size.
class cStarterInterface
{
public:
    /// In the starter content's folder, which Testing::UseStarterContent gives a test once.
    explicit cStarterInterface(sDisplay display) : m_Graphics(display.m_Width, display.m_Height)
    {
        cText::Get().LoadFonts();
        cLanguageServer::Get().Load("English");
        cVelloc::Destroy();
        cVelloc::Create("inf/velloc/velloc.in2");
    }

    ~cStarterInterface()
    {
        cVelloc::Destroy();
        cText::Destroy();
    }

    cStarterInterface(const cStarterInterface&) = delete;
    cStarterInterface& operator=(const cStarterInterface&) = delete;

    static cVellocScreen& Screen(std::string_view name)
    {
        cVellocScreen* screen = cVelloc::Get()->FindScreen(name);
        EXPECT_NE(screen, nullptr) << name;
        return *screen;
    }

private:
    cManualClock m_Clock;
    cNullGraphics m_Graphics;
};

/// The size that the printer gives a text in a font, an alignment and a box width, in virtual units.
tVec2<float> Measure(std::string_view text, std::string_view font, eTextAlignment alignment, float boxWidth)
{
    // The screens print their texts with the game texts put in.
    const CString translated = cLanguageServer::Get().Translate(text);
    cText& printer = cText::Get();
    printer.SelectFont(font);
    printer.m_Alignment = alignment;
    printer.m_BoxWidth = boxWidth;
    return printer.MeasureText(translated.Str());
}

/// Of the names in the starter content's tables of inventions, the one that is widest in the font.
std::string WidestInventionName(std::string_view font)
{
    std::string widest;
    float widestWidth = 0;
    for (const auto& file : std::filesystem::directory_iterator("game_inf/Inventions"))
    {
        std::ifstream table(file.path());
        bool inRows = false;
        for (std::string row; std::getline(table, row);)
        {
            // The rows follow the header, whose first columns are "ID" and "Name".
            const size_t first = row.find('\t');
            const size_t second = first == std::string::npos ? first : row.find('\t', first + 1);
            if (second == std::string::npos)
                continue;
            const std::string name = row.substr(first + 1, second - first - 1);
            if (!std::exchange(inRows, inRows || row.starts_with("ID\tName")))
                continue;
            const float width = Measure(name, font, ALIGN_NONE, TEXT_UNLIMITED).x;
            if (width > widestWidth)
                std::tie(widest, widestWidth) = std::tuple(name, width);
        }
    }
    EXPECT_FALSE(widest.empty());
    return widest;
}

/// "Screen/Control" of every control whose pictures are those of the look "Button".
std::set<std::string> DrawnButtons()
{
    constexpr std::string_view DRAWN_BUTTON = "gfx/interface/looks/button_";
    std::set<std::string> names;
    const cInfAnalyzer layout("inf/velloc/velloc.in2");
    for (const cIASection& screen : layout.GetRootSection().GetSections())
        for (const cIASection& control : screen.GetSections())
            if (const cIAItem* picture = control.GetItem("BackgroundImage");
                picture && picture->GetString().Find(DRAWN_BUTTON) == 0)
                names.insert(screen.GetName().Str() + "/" + control.GetName().Str());
    return names;
}

/// How far a caption's leading "#vN#" moves its line down.
float CaptionDrop(std::string_view caption)
{
    if (!caption.starts_with("#v"))
        return 0;
    return std::stof(std::string(caption.substr(2, caption.find('#', 2) - 2)));
}

/// A path below the program's folder of 200 characters, as a level's folders may give one, with blanks in its folders'
/// names; its file's name is `fileName`.
std::string LongPath(std::string_view fileName)
{
    std::string path = "game_inf/Levels/The Long Campaign of the Outer Reaches/";
    for (int folder = 1; path.size() + fileName.size() < 200; ++folder)
        path += "Mission " + std::to_string(folder) + " - Return of the Fleet/";
    return path + std::string(fileName);
}

/// The longest of the C library's words for what can go wrong as a file is read, written or put in place.
std::string LongestFileError()
{
    constexpr int FILE_ERRORS[] = {EACCES,       EAGAIN, EBADF,     EBUSY,  EDQUOT, EEXIST,  EFBIG,
                                   EINTR,        EINVAL, EIO,       EISDIR, ELOOP,  EMFILE,  EMLINK,
                                   ENAMETOOLONG, ENFILE, ENODEV,    ENOENT, ENOMEM, ENOSPC,  ENOTDIR,
                                   ENOTEMPTY,    ENXIO,  EOVERFLOW, EPERM,  EROFS,  ETXTBSY, EXDEV};
    std::string longest;
    for (const int code : FILE_ERRORS)
        if (const std::string words = std::generic_category().message(code); words.size() > longest.size())
            longest = words;
    return longest;
}

/// Empty if the text fits the rectangle, else what overflows.
std::string Overflow(std::string_view what, std::string_view text, std::string_view font, eTextAlignment alignment,
                     const cVellocRect& box)
{
    const tVec2<float> size = Measure(text, font, alignment, box.width);
    if (size.x <= box.width + SLACK && size.y <= box.height + SLACK)
        return {};
    return std::string(what) + ": \"" + std::string(text) + "\" needs " + std::to_string(size.x) + " x " +
           std::to_string(size.y) + " in " + std::to_string(box.width) + " x " + std::to_string(box.height) + "\n";
}
/// Empty if every word of a fitted report, in the font that its markup chose, fits one line of the box; else the first
/// word that the box breaks.
std::string BrokenWord(std::string_view shown, std::string_view font, float boxWidth)
{
    if (shown.starts_with("#f"))
    {
        const size_t end = shown.find('#', 2);
        font = shown.substr(2, end - 2);
        shown.remove_prefix(end + 1);
    }
    cText& printer = cText::Get();
    printer.SelectFont(font);
    for (const auto part : std::views::split(shown, ' '))
        if (const std::string word(part.begin(), part.end()); printer.GetTextWidth(word) > boxWidth + SLACK)
            return word;
    return {};
}
} // namespace

TEST(InterfaceLayout, EveryTextThatTheLayoutWritesFitsItsBoxAtEachSize)
{
    Testing::UseStarterContent();
    for (const sDisplay display : DISPLAYS)
    {
        const cStarterInterface starter(display);
        std::string overflows;
        for (const std::unique_ptr<cVellocScreen>& screen : cVelloc::Get()->GetScreens())
            for (const std::unique_ptr<cVellocControl>& control : screen->GetControls())
            {
                const std::string name = screen->m_Name.Str() + "/" + control->m_Name.Str();
                const cVellocRect box = control->GetArea().GetRect();
                if (auto* button = KindCast<cVellocTextButton>(control.get()))
                {
                    // A caption keeps off the rim of its button's frame.
                    const cVellocRect inside{box.x + BUTTON_RIM, box.y, box.width - 2 * BUTTON_RIM, box.height};
                    overflows += Overflow(name, button->GetCaption().GetText().Str(), button->GetCaption().GetFont(),
                                          button->GetCaption().m_Align, inside);
                }
                else if (const auto* text = KindCast<cVellocText>(control.get()))
                    overflows += Overflow(name, text->GetText().Str(), text->GetFont(), text->m_Align, box);
            }
        EXPECT_EQ(overflows, "") << display.m_Width << " x " << display.m_Height;
    }
}

// The description of what lies under the mouse on the transfer screen stands below the room's middle; a tool tip of
// either half of the room, which stands beside the pointer wherever a squad or a hero is, would cover it. The line
// under the title says what a click does instead, and the description keeps clear of the tip of Accept, the one control
// with one.
TEST(InterfaceLayout, NoToolTipOfTheTransferRoomCoversTheDescriptionOfWhatLiesUnderTheMouse)
{
    Testing::UseStarterContent();
    const cStarterInterface starter(DISPLAYS[0]);
    cVellocScreen& screen = *cVelloc::Get()->FindScreen("Transfer");
    for (const char* half : {"SquadsButton", "HeroesButton"})
        EXPECT_EQ(screen.FindControl(half)->GetToolTip().GetText(), "") << half;
    const cVellocRect description = screen.FindControl("InfoText")->GetArea().GetRect();
    const cVellocRect accept = screen.FindControl("Accept")->GetArea().GetRect();
    // A tip stands at the pointer's height, rising a little above it, on either side of it.
    constexpr float TIP_RISE = 8;
    EXPECT_GE(accept.y - TIP_RISE, description.y + description.height);
}

TEST(InterfaceLayout, TheLongestTextsThatTheScreensWriteFitTheirBoxesAtEachSize)
{
    // The info panel's text stands above the window of its row of pictures, which begins at y 58, and left of the
    // level bar's frame: three lines in its own font, or in a smaller one when a line is too wide, such as the
    // treasury of a rich empire beside the people of a full world, or when there are four.
    Testing::UseStarterContent();
    std::string invention;
    {
        const cStarterInterface starter(DISPLAYS[0]);
        invention = WidestInventionName("sima");
    }
    const cVellocRect infoPanelText{cStarmapScreen::INFO_TEXT_X, cStarmapScreen::INFO_TEXT_Y,
                                    cStarmapScreen::INFO_TEXT_WIDTH, cStarmapScreen::INFO_TEXT_HEIGHT};
    // A squad's text has up to five lines: its name, what it carries or does, "Under production" while a planet
    // builds into it, its first ship's job and the treasury. The name lists give none longer than "Indomitable", nor
    // do the levels. Those of four lines take the smaller font, which has room for them as for three too wide for
    // the panel's own; only those of five take the smallest. The last line keeps clear of the window's frame line.
    const struct
    {
        const char* m_What;
        std::string m_Text;
        const char* m_Font;
    } CASES[] = {
        {"an own planet",
         "#w229##acenter#Aurel Prime Secundus (Terran)#b##iC_STARMAP_03#: " + invention +
             "#b##iC_STARMAP_05#: 9999M (+99) - #iC_STARMAP_19#: 9999999",
         "compact"},
        // A home world at the start: its third line is the widest that the panel's own font holds.
        {"a home world",
         "#w229##acenter#Ashar (Terran)#b##iC_STARMAP_04##b##iC_STARMAP_05#: 1400M (0) - #iC_STARMAP_19#: 10008",
         "sima"},
        {"the own empire",
         "#w229##acenter##iC_STARMAP_19#: 9999999#b##iC_STARMAP_20#: 9999 / #iC_STARMAP_21#: 9999 "
         "#c255,50,50,255#(9999)#cwhite##b##iC_STARMAP_18#: " +
             invention,
         "compact"},
        {"a warship guarding",
         "#w229##acenter#Cruiser - Hammer of Aurel [12/12]#b#guarding Aurel Prime Secundus#b#"
         "#iC_STARMAP_19#: 9999999",
         "compact"},
        {"a coloniser on its way",
         "#w229##acenter#Coloniser - Seedling of Aurel [1/1]#b#9999M #iC_STARMAP_11##b#"
         "colonising Aurel Prime Secundus#b##iC_STARMAP_19#: 9999999",
         "compact"},
        {"a spy under way",
         "#w229##acenter#Spy - Quiet Lantern [1/1]#b##iNC_STARMAP_07#: Steal technology#b#spying#b#"
         "#iC_STARMAP_19#: 9999999",
         "compact"},
        {"a transport built into",
         "#w229##acenter#Transport - Indomitable [12/12] (#iC_STARMAP_12#)#b#9999M #iC_STARMAP_11#"
         "#b##iC_STARMAP_13##b#carrying people to Aurel Prime Secundus#b##iC_STARMAP_19#: 9999999",
         "small"},
        {"a mine layer built into",
         "#w229##acenter#Minelayer - Thornfield [12/12]#b##ideployed_mines#: 99/99#b##iC_STARMAP_13##b#"
         "#iGAMESTUFF_042#, deploying#b##iC_STARMAP_19#: 9999999",
         "small"},
    };
    for (const sDisplay display : DISPLAYS)
    {
        const cStarterInterface starter(display);
        for (const auto& test : CASES)
        {
            const std::string what = std::string("star map's panel, ") + test.m_What;
            const CString translated = cLanguageServer::Get().Translate(test.m_Text);
            const std::string_view font = cStarmapScreen::InfoPanelFont(translated.View());
            EXPECT_EQ(font, test.m_Font) << what << " at " << display.m_Width << " x " << display.m_Height;
            EXPECT_EQ(Overflow(what, test.m_Text, font, ALIGN_NONE, infoPanelText), "")
                << display.m_Width << " x " << display.m_Height;
        }

        // The camera recorder's line over the star map, at the start and after an hour, with the longest camera file's
        // name that the scripts give: on one line, ending at the info panel at the latest. A short one keeps to x 280.
        for (const double seconds : {0.0, 3599.9})
        {
            const CString line =
                CStringFormat("#cvkek#Recording: #c255,255,255,255#Cameras/TestScriptsAF.cam (%.1f sec)", seconds);
            const float x = cStarmapScreen::RecorderLineX(line.View());
            EXPECT_GE(x, cStarmapScreen::RECORDER_LINE_LEFTMOST_X);
            const cVellocRect box{x, 5, cStarmapScreen::INFO_PANEL_X - x, cText::Get().GetFontHeight("sima")};
            EXPECT_EQ(Overflow("the recorder's line", line.View(), "sima", ALIGN_LEFT, box), "")
                << display.m_Width << " x " << display.m_Height;
        }
        EXPECT_EQ(cStarmapScreen::RecorderLineX("#cvkek#Recording: #c255,255,255,255#a.cam (0.0 sec)"),
                  cStarmapScreen::RECORDER_LINE_X);
        // Kept at x 280, the long line would run under the info panel and cover its text.
        const CString longest = "#cvkek#Recording: #c255,255,255,255#Cameras/TestScriptsAF.cam (3599.9 sec)";
        cText::Get().SelectFont("sima");
        EXPECT_GT(cStarmapScreen::RECORDER_LINE_X + cText::Get().MeasureText(longest.View()).x,
                  cStarmapScreen::INFO_PANEL_X)
            << display.m_Width << " x " << display.m_Height;

        // Texts that the screens set into controls of the layout. A hero's type, rank, upkeep and skills stand on the
        // squad and the planet screens alike.
        constexpr const char* LONGEST_HERO_TEXT =
            "Haldane Vorstrand (Admiral)#b##iNEW_C_ENTITY_17#9#b##iC_ENTITY_16#: 999#b#Attack +25%, Defence +25%, "
            "Speed +25%, Repair +25%, Radar +25%";
        const struct
        {
            const char* m_Screen;
            const char* m_Control;
            const char* m_Text;
        } CONTROLS[] = {
            {"Editor", "HeightValue", "-99999"},
            // The editor's reports on the solar system, with the longest name of one that the levels give.
            {"Editor", "InfoBoxText", "HyperSpace has no file of its own to be saved into"},
            {"Editor", "InfoBoxText", "This solar system has no file to be saved into"},
            {"Editor", "InfoBoxText", "Saved HyperSpace.inf"},
            // The saves page's cause of a refused load, at its longest: the page leaves out the file's name, which
            // the chosen line shows.
            {"Options", "StatusSor",
             "#c255,50,50,255#Section 99 is damaged: the world's list of solar systems has no fitting entry at "
             "place 99999"},
            {"Options", "StatusSor",
             "#c255,50,50,255#The saved game is damaged: Undefined Game Section! (type 4294967295)"},
            {"Start", "ConnStat", "#iC_START_42#"},
            {"Start", "ConnStat", "#iC_START_09##b##iC_START_09a#"},
            {"Start", "ConnStat", "#iMP_KICKED#"},
            {"Start", "ConnStat", "#iMP_JOIN_STARTED#"},
            {"Start", "ConnStat", "#iMP_JOIN_FULL#"},
            {"SquadInfo", "HeroText", LONGEST_HERO_TEXT},
            {"PlanetInfo", "HeroNagyText", LONGEST_HERO_TEXT},
            // A corvette's page, from its name through the first lines of its first weapon, which are to be seen
            // without scrolling.
            {"SquadInfo", "InfoText",
             "#acenter##c255,100,100,255#-- Skirmisher VII --#cwhite##b#(Solace)#b#Lightly damaged (98%)#b#"
             "#iC_SQUAD_04#: 1 - #iC_SQUAD_05#: 3#b##b#"
             "#iNEW_C_SQUAD_06#: 2625/2625#b##iC_SQUAD_07#: 1.5 #iNEW_C_SQUAD_38#/#iC_SQUAD_08##b##iC_SQUAD_09#: 12#b#"
             "#iC_SQUAD_13##b##iC_SQUAD_14#: 3 (100%)#b##iC_SQUAD_15#: 300/300#b##iC_SQUAD_16#: 3500#b#"
             "#iC_SQUAD_17#: 0%#b##b#"
             "#c255,100,100,255##iC_SQUAD_03#:#cwhite##b##b#Hull plating#b#Ion drive (3)#b#Laser turret#b#"
             "Laser cannon#b##b##c255,100,100,255##iC_SQUAD_18#:#cwhite#"
             "#b##b##iC_SQUAD_23##cwhite#: #iC_SQUAD_20##b##b##iC_SQUAD_24#: 15.6 #iNEW_C_SQUAD_38##b#"},
            // The player's own page in a campaign at its longest: a squad line that wraps, a shortfall in each column
            // and the longest objective of the missions, which is to be seen below the books without scrolling (the
            // two line breaks that close it hold nothing to see).
            {"EmpireInfo", "EmpireText",
             "#cvkek##aleft#Terran Union (#iC_EMP_02# 9):#b##b##acenter##cwhite##iC_EMP_08#:#c255,100,100,255# 9999999 "
             "#c255,50,50,255#(9999)#cwhite##b##iC_EMP_05#: 99 (99999M #iC_EMP_06#, 99 #iC_EMP_07#)#b##iC_EMP_09#: 99 "
             "(99 #iC_EMP_10#, 99 #iC_EMP_11#, 99 #iC_EMP_12a#, 99 #iC_EMP_12b#)#b##iC_EMP_13#: 99/99 #b##iC_PLA_22#: "
             "99999#b##aleft##cvkek##t40##iC_EMP_14#:#t240##iC_EMP_15#:#cwhite##b#"
             "#t40##iC_EMP_16#: 99999#t240##iC_EMP_17#: 99999#b##t40##iC_EMP_18#: 99999#t240##iC_EMP_19#: 99999#b#"
             "#t40##iC_EMP_20#: 99999#t240##iC_EMP_21#: 99999 #c255,100,100,255#(99999)#cwhite##b#"
             "#t40##iC_EMP_22#: 99999#t240##iC_EMP_23#: 99999 #c255,100,100,255#(99999)#cwhite##b#"
             "#t40##iGAMESTUFF_33#: 99999#t240##iC_EMP_24#: 99999 #c255,100,100,255#(99999)#cwhite##b#"
             "#t40#--------------#t240#--------------#b##t40##iC_EMP_25#: 999999#t240##iC_EMP_25#: 999999 "
             "#c255,50,50,255#(9999)#b##b##acenter##cyellow#Hold Earth against the raids from Mars. Research better "
             "ships while you can."},
            // The longest name of an empire that the levels give, and the relation lines at their longest: in a
            // network game and after a press that could ask nothing.
            {"EmpireInfo", "HeadName1", "Morvith Dominion"},
            {"EmpireInfo", "RelationText",
             "#iC_EMP_30#: #iC_EMP_28##b##iC_EMP_31#: #iC_EMP_28##b##iC_EMP_32#: #iC_EMP_28##b##b##iC_EMP_39#"},
            {"EmpireInfo", "RelationText", "#iC_EMP_30#: #iC_EMP_28##b##iC_EMP_31#: #iC_EMP_28##b##b##iC_EMP_35#"},
        };
        for (const auto& test : CONTROLS)
        {
            const auto* text = cStarterInterface::Screen(test.m_Screen).FindControl<cVellocText>(test.m_Control);
            ASSERT_NE(text, nullptr) << test.m_Control;
            EXPECT_EQ(Overflow(test.m_Control, test.m_Text, text->GetFont(), text->m_Align, text->GetArea().GetRect()),
                      "");
        }

        // The editors' reports that carry a failure's own words: a file of a path as long as the system gives within
        // reason, the longest words that the C library has for a file's fault, and a type's file named within a
        // level's fault. Each keeps to its box, or to its one system line, in a smaller font where its own is too
        // large, its paths giving up their folders before its file's name, which stays with the system's words.
        const std::string fault = LongestFileError();
        const std::string systemFile = LongPath("Outer Reaches Twelve.inf");
        // The longest name of an effect's file that the data gives.
        const std::string effectFile = LongPath("explosion_large.inf");
        const std::string notWritten = FailureText(cFileException(systemFile, fault));
        const std::string typeUnread = FailureText(cFileException(
            systemFile,
            "line 9999: the type 'Battleship' of [home_fleet] cannot be read: game_inf/bases/Battleship.inf: " +
                fault));
        const struct
        {
            const char* m_Screen;
            const char* m_Control; ///< Empty for a system line of the screen.
            std::string m_Report;
            std::vector<std::string> m_Kept;
        } REPORTS[] = {
            {"Editor", "InfoBoxText", "Not saved: " + notWritten, {"Outer Reaches Twelve.inf", fault}},
            // A path without blanks, one word too wide for a line of the box in its own font and the next.
            {"Editor",
             "InfoBoxText",
             "Not saved: " + FailureText(cFileException("game_inf/Levels/FourReaches/Norholt.inf",
                                                        std::generic_category().message(EISDIR))),
             {"Norholt.inf"}},
            {"Editor", "InfoBoxText", notWritten, {"Outer Reaches Twelve.inf", fault}},
            {"Editor", "InfoBoxText", typeUnread, {"Outer Reaches Twelve.inf: line 9999"}},
            {"Editor",
             "InfoBoxText",
             FailureText(cFileException(cEditorScreen::SETTINGS_FILE,
                                        "MinDimensions must lie below MaxDimensions on every axis")),
             {"editor.inf"}},
            {"Editor", "", "Not saved: " + notWritten, {"Outer Reaches Twelve.inf", fault}},
            {"EffectEditor", "ActualFileText", "FileName: " + effectFile, {"explosion_large.inf"}},
            {"EffectEditor",
             "StatusBarText",
             "SubEffect: Choose/ByFile/EFFECTS/SHIPS/TERRAN/CRUISERS/HEAVY/ENGINES/explosion_large/"
             "Blue trail of the second engine",
             {"Blue trail of the second engine"}},
            {"EffectEditor",
             "",
             "Not saved: " + FailureText(cFileException(effectFile, fault)),
             {"explosion_large.inf", fault}},
            {"EffectEditor",
             "",
             "Not reloaded: " + FailureText(cFileException(effectFile, fault)),
             {"explosion_large.inf", fault}},
            // The longest name of a prototype's file that the data gives.
            {"EffectEditor", "", "Not listed: Satellite_Human.inf, for " + effectFile, {"explosion_large.inf"}},
            // Two levels of the list that the setup screen passes over, as the catalogue tells them, a line each.
            {"MPSetupScreen",
             "ErrText",
             ShownAsTyped("Episode1 Earth1: game_inf/Levels/Episode1 Earth1/level.inf, line 2, after the item "
                          "MultiPlayerName of line 1: More BlockEnd ('}') than BlockStart('{')!") +
                 "#b# " +
                 ShownAsTyped("FourReaches: game_inf/Levels/FourReaches/level.inf, line 92: #include "
                              "\"../../SkirmishPlanetTypes.inf\" cannot be read: " +
                              fault),
             {"Episode1 Earth1: ", "level.inf, line 2", "FourReaches: ", "level.inf, line 92"}},
            // Why the host's Start sends no level: the port, in the longest words that a bind has for its fault,
            // and a value of the level that no map can use, as the received level's check tells it.
            {"MPSetupScreen",
             "ErrText",
             "The level cannot be sent: port 65535 cannot be opened for it (Cannot assign requested address, "
             "WSAEADDRNOTAVAIL). It is TRANSFERPORT in game_inf/mplayer.inf, the same for every player.",
             {"port 65535", "TRANSFERPORT"}},
            {"MPSetupScreen",
             "ErrText",
             "File Error: " + systemFile +
                 " Detail: line 9999: The orbit of [Wanderer of the Outer Reaches] reaches 899999 from the centre of "
                 "its solar system, beyond the game's space, which reaches 300000",
             {"Outer Reaches Twelve.inf", "line 9999"}},
        };
        // The solar-system editor's rows of keys at their longest: a position at the corner of the editor's box, a
        // planet's scale and a turn, in rows 13 units high.
        constexpr float KEY_ROW_HEIGHT = 13;
        const auto* keys = cStarterInterface::Screen("Editor").FindControl<cVellocListBox>("PropEntityListBox");
        ASSERT_NE(keys, nullptr);
        for (const char* row : {"Pos: -20000, -20000, -5000", "Scale: 10.40, 10.40, 10.40", "Rot: 0.7, -0.7, 0.0, 180"})
        {
            const cVellocRect list = keys->GetArea().GetRect();
            EXPECT_EQ(Overflow("Editor/PropEntityListBox", row, keys->GetFont(), ALIGN_NONE,
                               {list.x, list.y, list.width, KEY_ROW_HEIGHT}),
                      "");
        }

        const auto* systemLines = cStarterInterface::Screen("Floating").FindControl<cVellocText>("SystemMessage");
        ASSERT_NE(systemLines, nullptr);
        for (const auto& report : REPORTS)
        {
            const std::string where = std::string(report.m_Screen) + "/" + report.m_Control;
            std::string shown;
            cVellocRect box{};
            const cVellocText* control = systemLines;
            if (*report.m_Control)
            {
                control = cStarterInterface::Screen(report.m_Screen).FindControl<cVellocText>(report.m_Control);
                ASSERT_NE(control, nullptr) << where;
                shown = FitToControl(report.m_Report, *control);
                box = control->GetArea().GetRect();
            }
            else
            {
                const bool effectEditor = std::string_view(report.m_Screen) == "EffectEditor";
                const int screen = effectEditor ? SCREEN_EFFECT_EDITOR : SCREEN_STARMAP;
                shown = cGuiHelper::FitToMessageLine(report.m_Report, screen).Str();
                const cGuiHelper::sMessageRoom room = cGuiHelper::GetMessageRoom(screen);
                box = {room.m_X, room.m_Top, room.m_Width, cText::Get().GetFontHeight(systemLines->GetFont())};
            }
            EXPECT_EQ(Overflow(where, shown, control->GetFont(), control->m_Align, box), "")
                << display.m_Width << " x " << display.m_Height;
            EXPECT_EQ(BrokenWord(shown, control->GetFont().View(), box.width), "")
                << where << ": \"" << shown << "\" at " << display.m_Width << " x " << display.m_Height;
            for (const std::string& kept : report.m_Kept)
                EXPECT_NE(shown.find(kept), std::string::npos)
                    << where << ": \"" << shown << "\" keeps \"" << kept << "\"";
        }

        // A saved game's line in the options' list, with the longest name that the name field takes in its widest
        // letter and with one of words: within the list, and shortened so that it shows it is.
        const auto& saves = *cStarterInterface::Screen("Options").FindControl<cVellocListBox>("SaveFiles");
        for (const std::string& name : {std::string(60, 'W'), std::string(60, 'm'),
                                        std::string("The long march of the Azure Throne, after the second ambush!")})
        {
            const CString line = cOptionsScreen::SaveLineText(99, name, saves);
            EXPECT_EQ(
                Overflow("the saves list", line.View(), saves.GetFont(), saves.m_Align, saves.GetArea().GetRect()), "")
                << display.m_Width << " x " << display.m_Height;
            EXPECT_TRUE(line.EndsWith(name) || (line.EndsWith("...") && line.Find(name.substr(0, 10)) >= 0)) << line;
        }
        EXPECT_EQ(cOptionsScreen::SaveLineText(4, "Base", saves), "4. #t50#Base") << "a name that fits stays whole";
    }
}

// The editors' rows put a label, a field and a button with its mark side by side: each label and caption keeps a
// gap from the fields and the marks beside it, so that its last letter does not stand on their rims.
TEST(InterfaceLayout, TheEditorsLabelsAndCaptionsKeepClearOfTheFieldsAndMarksBesideThem)
{
    constexpr float GAP = 3;
    /// A mark that tells a button's state is a picture no larger than this a side.
    constexpr float MARK_SIZE = 10;
    Testing::UseStarterContent();
    const cStarterInterface starter(DISPLAYS[0]);
    const cInfAnalyzer layout("inf/velloc/velloc.in2");
    std::string crowded;
    for (const char* name : {"Editor", "EffectEditor"})
    {
        cVellocScreen& screen = cStarterInterface::Screen(name);
        std::vector<std::pair<std::string, cVellocRect>> words;
        std::vector<std::pair<std::string, cVellocRect>> others;
        for (const std::unique_ptr<cVellocControl>& control : screen.GetControls())
        {
            const std::string id = std::string(name) + "/" + control->m_Name.Str();
            const cVellocRect box = control->GetArea().GetRect();
            const cVellocText* text = KindCast<cVellocText>(control.get());
            if (auto* button = KindCast<cVellocTextButton>(control.get()))
                text = &button->GetCaption();
            if (text && !text->GetText().IsEmpty())
            {
                const tVec2<float> size = Measure(text->GetText().Str(), text->GetFont(), ALIGN_NONE, box.width);
                const float left = text->m_Align == ALIGN_CENTER  ? box.x + (box.width - size.x) / 2
                                   : text->m_Align == ALIGN_RIGHT ? box.x + box.width - size.x
                                                                  : box.x;
                words.emplace_back(id, cVellocRect{left, box.y, size.x, size.y});
            }
            else if (KindCast<cVellocEditField>(control.get()))
                others.emplace_back(id, box);
            else if (KindCast<cVellocImage>(control.get()))
            {
                // A picture stands at its position at the size it was made at, which its file's name tells.
                const cIASection& block =
                    layout.GetRootSection().GetSectionOrEmpty(name).GetSectionOrEmpty(control->m_Name.View());
                const std::string file = block.GetString("Filename").Str();
                float width = 0, height = 0;
                if (const size_t size = file.rfind('_');
                    size != std::string::npos && std::sscanf(file.c_str() + size, "_%fx%f.", &width, &height) == 2 &&
                    width <= MARK_SIZE && height <= MARK_SIZE)
                {
                    const tVec2<float> corner = ReadVec2(block, "Pos");
                    others.emplace_back(id, cVellocRect{corner.x, corner.y, width, height});
                }
            }
        }
        for (const auto& [wordsName, w] : words)
            for (const auto& [otherName, o] : others)
            {
                const bool sameRow = w.y < o.y + o.height && o.y < w.y + w.height;
                const bool near = w.x < o.x + o.width + GAP && o.x < w.x + w.width + GAP;
                if (sameRow && near)
                    crowded += wordsName + " against " + otherName + "\n";
            }
    }
    EXPECT_EQ(crowded, "");
}

// An editor's field is as high as a line of its font, and the solar-system editor's rows of values stand on
// the lines of their labels, "Pos", "Scale", "Axis" and "Angle", which are printed as one text.
TEST(InterfaceLayout, TheEditorsFieldsHoldTheirLettersAndStandOnTheirLabelsLines)
{
    Testing::UseStarterContent();
    const cStarterInterface starter(DISPLAYS[0]);
    const cInfAnalyzer layout("inf/velloc/velloc.in2");
    for (const char* name : {"Editor", "EffectEditor"})
        for (const std::unique_ptr<cVellocControl>& control : cStarterInterface::Screen(name).GetControls())
        {
            // The frame's picture is made at the height that the layout gives the field.
            const auto* field = KindCast<cVellocEditField>(control.get());
            const cIAItem* area = layout.GetRootSection()
                                      .GetSectionOrEmpty(name)
                                      .GetSectionOrEmpty(control->m_Name.View())
                                      .GetItem("TwoDArea");
            if (!field || !area)
                continue;
            EXPECT_LE(cText::Get().GetFontHeight(field->GetFont()), area->GetFloat(3) + SLACK)
                << name << "/" << field->m_Name.Str();
        }

    cVellocScreen& editor = cStarterInterface::Screen("Editor");
    const auto* labels = editor.FindControl<cVellocText>("Text0x");
    ASSERT_NE(labels, nullptr);
    const float line = cText::Get().GetFontHeight(labels->GetFont());
    const char* rows[] = {"EntityPosX", "EntityScaleX", "EntityRotX", "EntityRotW"};
    for (size_t row = 0; row < std::size(rows); ++row)
    {
        const cVellocRect field = editor.FindControl(rows[row])->GetArea().GetRect();
        const float labelMiddle = labels->GetArea().GetRect().y + line * (static_cast<float>(row) + 0.5f);
        EXPECT_NEAR(field.y + field.height / 2, labelMiddle, 2) << rows[row];
    }
}

TEST(InterfaceLayout, TheListsThatCanOverflowHaveScrollBarsAndAFullRoomFitsItsList)
{
    Testing::UseStarterContent();
    const cStarterInterface starter(DISPLAYS[0]);
    const struct
    {
        const char* m_Screen;
        const char* m_List;
        const char* m_Bar;
    } LISTS[] = {
        {"Start", "lstLobbyGames", "LobbyGamesBar"}, {"Start", "lstLobbyPlayers", "LobbyPlayersBar"},
        {"Start", "lstLobbyChat", "LobbyChatBar"},   {"Start", "lstRoomPlayers", "RoomPlayersBar"},
        {"Start", "lstRoomChat", "RoomChatBar"},     {"Research", "InventionList1", "LeftBar"},
        {"Research", "InventionList2", "RightBar"},
    };
    for (const auto& test : LISTS)
    {
        cVellocScreen& screen = cStarterInterface::Screen(test.m_Screen);
        auto* list = screen.FindControl<cVellocListBox>(test.m_List);
        ASSERT_NE(list, nullptr) << test.m_List;
        auto* bar = screen.FindControl<cVellocScrollBar>(test.m_Bar);
        ASSERT_NE(bar, nullptr) << test.m_Bar;

        // Twenty lines in a shown list: the bar shows, and the last line can be brought into sight.
        list->Show();
        for (int line = 0; line < 20; ++line)
            list->AddLine(CStringFormat("Line %d", line));
        EXPECT_TRUE(bar->m_bVisible) << test.m_List;
        const int lastTop = list->GetLineCount() - list->GetVisibleLines();
        list->SetTopLine(lastTop);
        EXPECT_EQ(list->m_TopLine, lastTop) << test.m_List;
        list->Hide();
        EXPECT_FALSE(bar->m_bVisible) << test.m_List << ": a hidden list hides its bar";
        list->AddLine("One more");
        EXPECT_FALSE(bar->m_bVisible) << test.m_List << ": a line added to a hidden list leaves its bar hidden";
    }
    constexpr int ROOM_SEATS = 8;
    EXPECT_GE(cStarterInterface::Screen("Start").FindControl<cVellocListBox>("lstRoomPlayers")->GetVisibleLines(),
              ROOM_SEATS);
}

// The online pages lie over the menu's planets and sun, on which their lines and their bars' knobs would not read.
TEST(InterfaceLayout, TheLobbysAndTheRoomsListsStandOnAPanelThatComesAndGoesWithThem)
{
    Testing::UseStarterContent();
    const cStarterInterface starter(DISPLAYS[0]);
    const struct
    {
        const char* m_Shown; ///< The list that the page shows, and with it the panel.
        const char* m_Panel;
        std::vector<const char*> m_Held;
    } PAGES[] = {
        {"lstLobbyGames",
         "LobbyPanel",
         {"lstLobbyGames", "LobbyGamesBar", "lstLobbyPlayers", "LobbyPlayersBar", "lstLobbyChat", "LobbyChatBar",
          "edtLobbyChat"}},
        {"lstRoomPlayers",
         "RoomPanel",
         {"lstRoomPlayers", "RoomPlayersBar", "lstRoomChat", "RoomChatBar", "edtRoomChat"}},
    };
    cVellocScreen& screen = cStarterInterface::Screen("Start");
    const cInfAnalyzer layout("inf/velloc/velloc.in2");
    for (const auto& page : PAGES)
    {
        const cIASection& block = layout.GetRootSection().GetSectionOrEmpty("Start").GetSectionOrEmpty(page.m_Panel);
        ASSERT_TRUE(block.HasItem("Filename")) << page.m_Panel;
        // The picture is made at the size at which it is drawn, and named after it: ".../panel_508x420.tga".
        const std::string file = block.GetString("Filename").Str();
        float width = 0, height = 0;
        ASSERT_EQ(std::sscanf(file.c_str() + file.rfind('_'), "_%fx%f.", &width, &height), 2) << file;
        const tVec2<float> corner = ReadVec2(block, "Pos");
        const cVellocRect panel{corner.x, corner.y, width, height};
        for (const char* name : page.m_Held)
        {
            const cVellocRect held = screen.FindControl(name)->GetArea().GetRect();
            EXPECT_TRUE(held.x >= panel.x && held.y >= panel.y && held.x + held.width <= panel.x + panel.width &&
                        held.y + held.height <= panel.y + panel.height)
                << name << " lies beyond " << page.m_Panel;
        }
        auto* shown = screen.FindControl<cVellocListBox>(page.m_Shown);
        cVellocControl* panelControl = screen.FindControl(page.m_Panel);
        ASSERT_NE(panelControl, nullptr);
        shown->Show();
        EXPECT_TRUE(panelControl->m_bVisible) << page.m_Panel;
        shown->Hide();
        EXPECT_FALSE(panelControl->m_bVisible) << page.m_Panel;
    }
}

// Every bar that takes the wheel moves at each turn of it, whichever list the pointer is over; the start screen turns
// the list under the pointer instead.
TEST(InterfaceLayout, ATurnOfTheWheelMovesNoBarOfTheLobbyOrTheRoomByItself)
{
    Testing::UseStarterContent();
    const cStarterInterface starter(DISPLAYS[0]);
    cVellocScreen& screen = cStarterInterface::Screen("Start");
    screen.Activate();
    const std::pair<const char*, const char*> LISTS[] = {
        {"lstLobbyGames", "LobbyGamesBar"},   {"lstLobbyPlayers", "LobbyPlayersBar"}, {"lstLobbyChat", "LobbyChatBar"},
        {"lstRoomPlayers", "RoomPlayersBar"}, {"lstRoomChat", "RoomChatBar"},
    };
    for (const auto& [name, bar] : LISTS)
    {
        auto* list = screen.FindControl<cVellocListBox>(name);
        list->Show();
        for (int line = 0; line < 20; ++line)
            list->AddLine(CStringFormat("Line %d", line));
    }
    // A notch towards the player scrolls down.
    cVelloc::Get()->m_WheelTotal -= WHEEL_NOTCH;
    screen.FireEvent(EventMouseWheel);
    std::vector<std::string> moved;
    for (const auto& [name, bar] : LISTS)
        if (screen.FindControl<cVellocScrollBar>(bar)->GetStep() != 0)
            moved.emplace_back(name);
    EXPECT_TRUE(moved.empty()) << moved.front();
}

TEST(InterfaceLayout, TheRoomNameFieldTakesAsLongANameAsTheLobbyService)
{
    Testing::UseStarterContent();
    const cInfAnalyzer layout("inf/velloc/velloc.in2");
    const cIAItem* longest =
        layout.GetRootSection().GetSectionOrEmpty("GSRoomName").GetSectionOrEmpty("RoomNameField").GetItem("MaxLength");
    ASSERT_NE(longest, nullptr);
    EXPECT_EQ(longest->GetInt(), static_cast<int>(Network::Lobby::MAX_ROOM_NAME_LENGTH));
}

// A tool tip stands over texts, which show through a fill that is not opaque.
TEST(InterfaceLayout, ATipsFillIsOpaque)
{
    Testing::UseStarterContent();
    const cInfAnalyzer layout("inf/velloc/velloc.in2");
    const cIAItem* fill = layout.GetRootSection()
                              .GetSectionOrEmpty("ToolTip")
                              .GetSectionOrEmpty("BorderDrawer")
                              .GetItem("BackgroundColor");
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(InfItemToArgb(*fill).Alpha(), 255);
}

TEST(InterfaceLayout, TheResearchStatesEndBeforeTheArrowsOfTheSelectionBox)
{
    // A row's state stands at the list's tab 270; the box around a selected row begins 2 units left of the left
    // list's text, is 325 wide, and holds its arrows at its right end, 0.35 of a line either side of 0.5 of a line
    // from that end.
    Testing::UseStarterContent();
    constexpr float TAB = 270;
    constexpr float BOX_FROM_TEXT = -2;
    constexpr float BOX_WIDTH = 325;
    for (const sDisplay display : DISPLAYS)
    {
        const cStarterInterface starter(display);
        cVellocScreen& research = cStarterInterface::Screen("Research");
        const auto* list = research.FindControl<cVellocListBox>("InventionList1");
        const auto* heights = research.FindControl<cVellocText>("ResearchedText");
        ASSERT_NE(list, nullptr);
        ASSERT_NE(heights, nullptr);
        const float line = cText::Get().GetFontHeight(heights->GetFont().Str());
        const float arrows = BOX_FROM_TEXT + BOX_WIDTH - 0.85F * line;
        for (const char* state : {"#iC_RES_05#", "#iC_RES_06#", "#iC_RES_07#", "100%", "-", "?"})
            EXPECT_LE(TAB + Measure(state, list->GetFont(), ALIGN_NONE, TEXT_UNLIMITED).x, arrows)
                << state << " at " << display.m_Width << " x " << display.m_Height;
    }
}

TEST(InterfaceLayout, TheCaptionsOfTheGamesScreensStandWithinTheCutsAndMarksOfTheirFrames)
{
    // A drawn button's frame lies within a glow of 7 units, or of as much as leaves a body of 16 units on a lower
    // button; its corners are cut by 6, and a body higher than 20 bears a mark at each end just inside the cut. A
    // caption runs over the marks, or out of the frame at its cut ends; one set too low stands on the frame's lower
    // edge. The plain font's capitals stand from 5 to 13 units below the pen.
    constexpr float PLAIN_CAPITALS_MIDDLE = 9;
    constexpr float GLOW = 7;
    constexpr float CAPTION_BODY = 16;
    constexpr float CUT = 6;
    constexpr float MARKED_BODY = 20;
    constexpr float MARK = 2;
    const auto inset = [&](float height) {
        const float glow = std::min(GLOW, std::floor((height - CAPTION_BODY) / 2));
        return glow + CUT + (height - 2 * glow > MARKED_BODY ? MARK : 0);
    };
    Testing::UseStarterContent();
    const std::set<std::string> drawnButtons = DrawnButtons();
    for (const sDisplay display : DISPLAYS)
    {
        const cStarterInterface starter(display);
        std::string overflows;
        for (const char* name : {"Research", "TechTree", "Help", "Options", "EmpireInfo", "Stat", "PlanetInfo",
                                 "SquadInfo", "Starmap", "Message", "Win", "YesNoWindow"})
            for (const std::unique_ptr<cVellocControl>& control : cStarterInterface::Screen(name).GetControls())
            {
                const std::string path = std::string(name) + "/" + control->m_Name.Str();
                auto* button = KindCast<cVellocTextButton>(control.get());
                const cVellocRect box = control->GetArea().GetRect();
                // A button as small as a scroll bar's arrow keeps a thinner frame, in proportion.
                if (!button || !drawnButtons.contains(path) || std::min(box.width, box.height) < 2 * (GLOW + CUT))
                    continue;
                const CString caption = button->GetCaption().GetText();
                const float width =
                    Measure(caption.Str(), button->GetCaption().GetFont(), ALIGN_NONE, TEXT_UNLIMITED).x;
                if (width > box.width - 2 * inset(box.height))
                    overflows += path + ": \"" + caption.Str() + "\" is " + std::to_string(width) + " wide\n";
                const float middle = CaptionDrop(caption.View()) + PLAIN_CAPITALS_MIDDLE;
                if (button->GetCaption().GetFont() == "sima" && std::abs(middle - box.height / 2) > 2)
                    overflows += path + ": \"" + caption.Str() + "\" stands " + std::to_string(middle) + " down in " +
                                 std::to_string(box.height) + "\n";
            }
        EXPECT_EQ(overflows, "") << display.m_Width << " x " << display.m_Height;
    }
}

// The pause and speed banner blinks in red over whatever the view shows, a white sun too. On the view alone its
// letters, at their most opaque, stand out from white by a contrast of 2.3, under the 3 that large letters need to be
// read; on its dark band, by 3.
TEST(InterfaceLayout, TheBannersBandKeepsItsLettersReadableOverAWhiteSun)
{
    using cColour = std::array<double, 3>;
    const auto blend = [](const cColour& top, double alpha, const cColour& under) {
        return cColour{alpha * top[0] + (1 - alpha) * under[0], alpha * top[1] + (1 - alpha) * under[1],
                       alpha * top[2] + (1 - alpha) * under[2]};
    };
    const auto luminance = [](const cColour& colour) {
        const auto linear = [](double c) {
            c /= 255;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour[0]) + 0.7152 * linear(colour[1]) + 0.0722 * linear(colour[2]);
    };
    const auto contrast = [&](const cColour& a, const cColour& b) {
        const double first = luminance(a);
        const double second = luminance(b);
        return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
    };
    constexpr double READABLE = 3;
    cGuiHelper::Get().m_BlinkPhase = std::numbers::pi_v<float> / 2;
    const double alpha = cGuiHelper::Get().GetBlinkValue() / 255.0;
    const cColour red{255, 100, 100};
    const cColour white{255, 255, 255};
    const argb band = cGuiHelper::BANNER_BACKING;
    const cColour onBand =
        blend({static_cast<double>(band.Red()), static_cast<double>(band.Green()), static_cast<double>(band.Blue())},
              band.Alpha() / 255.0, white);

    EXPECT_LT(contrast(blend(red, alpha, white), white), READABLE) << "the letters alone";
    EXPECT_GE(contrast(blend(red, alpha, onBand), onBand), READABLE) << "on the band";
    cGuiHelper::Destroy();
}

// A marked squad's battle or production icon, a picture 24 units square, stands left of the squad's place in the
// squad list, clear of its name below that place and of its strength above it. Where it stood at first, 20 left of and
// 11 below the place, it lay over the middle of the name, whatever the name.
TEST(InterfaceLayout, AMarkedSquadsIconCoversNeitherItsNameNorItsStrength)
{
    constexpr float ICON_SIDE = 24;
    constexpr tVec2<float> FIRST_OFFSET{-20, 11};
    Testing::UseStarterContent();
    const cStarterInterface starter(DISPLAYS[0]);
    const auto overlap = [](const cVellocRect& a, const cVellocRect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    cText& printer = cText::Get();
    printer.SelectFont("sima");
    const float line = printer.GetFontHeight("sima");
    const float nameWidth = printer.MeasureText("Vanguard").x;
    // Both lines are printed centred on the place, the strength in a box 200 wide.
    const cVellocRect name{-nameWidth / 2, cStarmapScreen::SQUAD_NAME_DROP, nameWidth, line};
    const cVellocRect strength{-100, -cStarmapScreen::SQUAD_STRENGTH_RISE, 200, line};
    const tVec2<float> offset = cStarmapScreen::MARK_ICON_OFFSET;
    const cVellocRect icon{offset.x, offset.y, ICON_SIDE, ICON_SIDE};
    EXPECT_FALSE(overlap(icon, name));
    EXPECT_FALSE(overlap(icon, strength));
    EXPECT_TRUE(overlap({FIRST_OFFSET.x, FIRST_OFFSET.y, ICON_SIDE, ICON_SIDE}, name));
}

// The line that says why the game does not run as usual stands at the top, between the window's middle and the
// star map's panel at the top right, and clear of it.
TEST(InterfaceLayout, TheBannersEndLeftOfTheStarMapsPanel)
{
    Testing::UseStarterContent();
    for (const sDisplay display : DISPLAYS)
    {
        const cStarterInterface starter(display);
        for (const char* banner : {"#iC_OTHER_02#", "16#iC_OTHER_03#", "#iMP_WAITING#", "#iMP_WAITING_COOP#"})
        {
            const auto [left, width] = cGuiHelper::GetBannerBand(banner);
            EXPECT_LE(left + width, cStarmapScreen::INFO_PANEL_X) << banner << " at " << display.m_Width;
        }
    }
}

// Over the information screens that a running game shows, the system lines stand clear of the banner at the top:
// below it, or left of its longest text.
TEST(InterfaceLayout, TheSystemLinesStandClearOfTheBanners)
{
    constexpr float BANNER_BOTTOM = 30; ///< Its box, from y 4, holds a line of the banner's font.
    constexpr float LINE_RISE = 10;     ///< The block rises by a line before the lines move up.
    Testing::UseStarterContent();
    for (const sDisplay display : DISPLAYS)
    {
        const cStarterInterface starter(display);
        float bannerLeft = 400;
        for (const char* banner : {"#iC_OTHER_02#", "16#iC_OTHER_03#", "#iMP_WAITING#", "#iMP_WAITING_COOP#"})
            bannerLeft = std::min(bannerLeft, cGuiHelper::GetBannerBand(banner).first);
        for (const int screen : {SCREEN_STARMAP, SCREEN_PLANET_INFO, SCREEN_RESEARCH, SCREEN_EMPIRE_INFO,
                                 SCREEN_SQUAD_INFO, SCREEN_TECH_TREE})
        {
            const cGuiHelper::sMessageRoom room = cGuiHelper::GetMessageRoom(screen);
            const bool below = room.m_Top - LINE_RISE >= BANNER_BOTTOM;
            EXPECT_TRUE(below || room.m_X + room.m_Width <= bannerLeft)
                << "screen " << screen << " at " << display.m_Width << ": the lines reach " << room.m_X + room.m_Width
                << ", the banner begins at " << bannerLeft;
        }
    }
}

// The editor's height stands under its bar, left of the panels at the right, whose picture would cut it.
TEST(InterfaceLayout, TheEditorsHeightEndsLeftOfItsPanels)
{
    Testing::UseStarterContent();
    const cInfAnalyzer layout("inf/velloc/velloc.in2");
    const cIASection& editor = layout.GetRootSection().GetSectionOrEmpty("Editor");
    for (const sDisplay display : DISPLAYS)
    {
        const cStarterInterface starter(display);
        const cVellocRect height = cStarterInterface::Screen("Editor").FindControl("HeightValue")->GetArea().GetRect();
        for (const char* panel : {"SaveBack", "InfoBoxBack", "PropListBoxBack"})
        {
            const cIAItem* at = editor.GetSectionOrEmpty(panel).GetItem("Pos");
            ASSERT_NE(at, nullptr) << panel;
            EXPECT_LE(height.x + height.width, at->GetFloat(0)) << panel << " at " << display.m_Width;
        }
    }
}

// The chosen map's description stands below the options of the longer page, a row's gap under the last of them.
TEST(InterfaceLayout, TheSetupsBriefingBeginsBelowTheOptionsOfEitherPage)
{
    Testing::UseStarterContent();
    const cStarterInterface starter(DISPLAYS[0]);
    const cVellocScreen& setup = cStarterInterface::Screen("MPSetupScreen");
    const cVellocControl* briefing = setup.FindControl("Briefing");
    ASSERT_NE(briefing, nullptr);
    const cVellocRect text = briefing->GetArea().GetRect();
    constexpr float ROW_GAP = 10;
    int buttons = 0;
    for (const std::unique_ptr<cVellocControl>& control : setup.GetControls())
    {
        const cVellocRect box = control->GetArea().GetRect();
        if (!KindCast<cVellocTextButton>(control.get()) || !control->m_Name.View().ends_with("Button") ||
            box.x >= text.x + text.width)
            continue;
        ++buttons;
        EXPECT_LE(box.y + box.height + ROW_GAP, text.y) << control->m_Name.Str();
    }
    EXPECT_EQ(buttons, 11) << "the options of both pages";
}

// Where a map fixes a setup option, or none is chosen yet, the option's name stands in its button's place: it is to
// stand where the caption stood, level with the choice beside it.
TEST(InterfaceLayout, AnOptionsNameStandsWhereItsButtonsCaptionStands)
{
    Testing::UseStarterContent();
    {
        const cStarterInterface starter(DISPLAYS[0]);
        cVellocScreen& setup = cStarterInterface::Screen("MPSetupScreen");
        int names = 0;
        for (const std::unique_ptr<cVellocControl>& control : setup.GetControls())
        {
            const std::string name = control->m_Name.Str();
            const auto* text = KindCast<cVellocText>(control.get());
            auto* button = name.ends_with("Name")
                               ? setup.FindControl<cVellocTextButton>(name.substr(0, name.size() - 4) + "Button")
                               : nullptr;
            if (!text || !button)
                continue;
            ++names;
            const cVellocRect box = text->GetArea().GetRect();
            const cVellocRect buttonBox = button->GetArea().GetRect();
            EXPECT_EQ(std::tie(box.x, box.y, box.width, box.height),
                      std::tie(buttonBox.x, buttonBox.y, buttonBox.width, buttonBox.height))
                << name;
            // The same words in the same font and place, the pen moved down alike.
            const cVellocText& caption = button->GetCaption();
            EXPECT_EQ(std::tuple(text->GetText(), text->GetFont(), text->m_Align),
                      std::tuple(caption.GetText(), caption.GetFont(), caption.m_Align))
                << name;
        }
        EXPECT_EQ(names, 10);
    }
}
