#include "COMMON/Network/MPApi.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/EntityAssistantClasses/NeededInventions.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/Research/ResearchScreen.h"
#include "game/GUI/ScreensGameUI.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/MultiPlayer/Commands/EconomyCommands.h"
#include "game/MultiPlayer/Commands/HeroCommands.h"
#include "game/Settings/DebugSwitches.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr const char* SCREENS = R"(
    [Starmap] { [Map] { type = "Text" TwoDArea = 0, 0, 800, 600 } }
    [Research]
    {
        Model = "gfx/interface/research/research.bmod"
        shortcut = "ResearchNow", 78
        shortcut = "ResearchStartStop", 32
        shortcut = "Add2Queue", 81
        shortcut = "ClearQueue", 17, 81
        shortcut = "Add2DiplomatMission", 68
        shortcut = "LeftPanel", 37
        shortcut = "RightPanel", 39
        [Draw] { type = "Text" TwoDArea = 0, 0, 1, 1 }
        [ResearchedText] { type = "Text" TwoDArea = 70, 150, 214, 86 }
        [StartStopButton] { type = "Button" TwoDArea = 296, 224, 84, 34 }
        [Button1] { type = "Button" TwoDArea = 400, 150, 80, 36 }
        [Button2] { type = "Button" TwoDArea = 485, 150, 80, 36 }
        [Button3] { type = "Button" TwoDArea = 570, 150, 80, 36 }
        [Button4] { type = "Button" TwoDArea = 655, 150, 80, 36 }
        [Button5] { type = "Button" TwoDArea = 400, 200, 80, 36 }
        [Button6] { type = "Button" TwoDArea = 485, 200, 80, 36 }
        [Button7] { type = "Button" TwoDArea = 570, 200, 80, 36 }
        [Button8] { type = "Button" TwoDArea = 655, 200, 80, 36 }
        [EmpireText] { type = "Text" TwoDArea = 0, 277, 800, 18 }
        [EmpireButtonUp] { type = "Button" TwoDArea = 230, 272, 28, 22 }
        [EmpireButtonDown] { type = "Button" TwoDArea = 542, 272, 28, 22 }
        [InventionList1] { type = "ListBox" TwoDArea = 70, 295, 325, 112 ScrollBar = "LeftBar" }
        [LeftBar] { type = "ScrollBar" TwoDArea = 46, 295, 14, 112 UsesWheel = 1 }
        [InventionList2] { type = "ListBox" TwoDArea = 410, 295, 325, 112 ScrollBar = "RightBar" }
        [RightBar] { type = "ScrollBar" TwoDArea = 740, 295, 14, 112 UsesWheel = 1 }
        [CircleButton] { type = "Button" TwoDArea = 368, 410, 64, 52 }
        [DescText] { type = "Text" TwoDArea = 70, 468, 660, 74 }
        [BackButton] { type = "Button" TwoDArea = 30, 548, 120, 37 }
        [ExitButton] { type = "Button" TwoDArea = 630, 548, 140, 37 }
        [ResearchedButton] { type = "Button" TwoDArea = 64, 146, 226, 90 }
    })";

constexpr int EQUIPMENT_AREA = 5;

/// The research screen over the group stage's world, where the player leads "Red" and a computer "Blue", each with
/// inventions of the ship area and Red with one of the equipment area. Every message that the screen sends is
/// written down; outside a network game it is carried out at once.
class ResearchScreen : public testing::Test, public Testing::cGroupStage, public cVellocDriver
{
protected:
    ResearchScreen() : cVellocDriver(GetClock())
    {
        Testing::WriteBoxModel("gfx/interface/research/research.bmod");
        Testing::WriteBoxModel("gfx/interface/screenselect/back.bmod");
        for (const char* emblem : {"equipment", "ion", "missile", "planet", "proton", "quantum", "ship", "sociology"})
            Testing::WriteBoxModel(std::string("gfx/interface/research/belso_logok/") + emblem + ".bmod");
        m_Red = &m_Stage.Red();
        m_Blue = &m_Stage.Blue();
        m_Red->m_ResearchPoints = 1000;
        m_Blue->m_ResearchPoints = 1000;
        ResetGameUI();
        m_Hull = &Make(*m_Red, "Hull", 0, cResearchScreen::SIDE_LEFT, INVENTION_RESEARCHABLE);
        m_Drive = &Make(*m_Red, "Drive", 0, cResearchScreen::SIDE_LEFT, INVENTION_RESEARCHED);
        m_Spy = &Make(*m_Red, "Spy", 0, cResearchScreen::SIDE_RIGHT, INVENTION_RESEARCHABLE);
        m_Shield = &Make(*m_Red, "Shield", EQUIPMENT_AREA, cResearchScreen::SIDE_LEFT, INVENTION_RESEARCHABLE);
        m_Foreign = &Make(*m_Blue, "Blue hull", 0, cResearchScreen::SIDE_LEFT, INVENTION_RESEARCHABLE);
        // Blue has been met and its invention seen, so that its research can be shown.
        m_Blue->m_EmpireKnowArray.assign(3, 1);
        m_Foreign->m_ViewStates.assign(3, INVENTION_RESEARCHED);

        Testing::LoadInterface(SCREENS);
        for (const std::unique_ptr<cVellocScreen>& screen : cVelloc::Get()->GetScreens())
            screen->Deactivate();
        m_Screen = &cResearchScreen::Get();
        SetGameUI(&m_Screens);
        cMPApi::Get().m_SendObserver = [this](const cGameMessage& message) { Record(message); };
        cGuiHelper::Get().RequestScreen(SCREEN_RESEARCH);
        Wait(std::chrono::seconds(1));
    }

    ~ResearchScreen() override
    {
        cMPApi::Get().m_SendObserver = nullptr;
        cResearchScreen::Destroy();
        cGuiHelper::Destroy();
        DebugDisplayMode = 0;
        ResetGameUI();
    }

    cInvention& Make(cEmpire& owner, const char* name, int area, int side, int state)
    {
        m_Inventions.emplace_back(new cInvention);
        cInvention& invention = *m_Inventions.back();
        invention.AssignNewID();
        invention.SetStringID(name);
        invention.m_Name = name;
        invention.SetOwner(&owner);
        invention.m_State = state;
        invention.m_Area1 = area;
        invention.m_Area2 = side;
        invention.m_ResearchPoint = 100;
        invention.m_FullResearchCapacity = invention.m_RemainingResearchCapacity = 100;
        return invention;
    }

    void Record(const cGameMessage& message)
    {
        auto& copy = const_cast<cGameMessage&>(message);
        if (const auto* start = copy.As<cStartInvention>())
            m_Sent += CStringFormat("%s %s; ", start->m_Action == cStartInvention::START ? "start" : "stop",
                                    NameOf(start->m_Invention));
        else if (const auto* diplomat = copy.As<cDiplomatMissionInvention>())
            m_Sent += CStringFormat("diplomat %s; ", diplomat->m_Invention);
        else
            m_Sent += CStringFormat("message %d; ", message.GetType());
    }

    CString NameOf(int32_t id) const
    {
        for (const tProductPtr<cInvention>& invention : m_Inventions)
            if (invention->GetID() == id)
                return invention->GetName();
        return "?";
    }

    std::string TakeSent() { return std::exchange(m_Sent, {}).Trim().Str(); }

    /// The rows of a list as they read, without their colours and states.
    static std::string Rows(std::string_view list)
    {
        std::string rows;
        const auto& box = Control<cVellocListBox>(list);
        for (const CString& key : box.m_Data)
            rows += (rows.empty() ? "" : ", ") + key.Str();
        return rows;
    }

    /// Picks the row of the invention in its list, as a click does.
    void Pick(const cInvention& invention)
    {
        const char* name = invention.m_Area2 == cResearchScreen::SIDE_LEFT ? "InventionList1" : "InventionList2";
        auto& list = Control<cVellocListBox>(name);
        const auto row = std::find(list.m_Data.begin(), list.m_Data.end(), invention.GetName()) - list.m_Data.begin();
        const tVec2<int> corner = {static_cast<int>(list.GetArea().GetRect().x) + 10,
                                   static_cast<int>(list.GetArea().GetRect().y)};
        const auto shownRow = static_cast<float>(row - list.m_TopLine);
        Click({corner.x, corner.y + static_cast<int>((shownRow + 0.5F) * LineHeight(list))});
        Wait(std::chrono::milliseconds(500));
    }

    static float LineHeight(const cVellocListBox& list)
    {
        return list.GetArea().GetRect().height / static_cast<float>(list.GetVisibleLines());
    }

    Testing::cGroupStage& m_Stage = *this;
    cScreensGameUI m_Screens;
    std::vector<tProductPtr<cInvention>> m_Inventions;
    cEmpire* m_Red = nullptr;
    cEmpire* m_Blue = nullptr;
    cInvention* m_Hull = nullptr;
    cInvention* m_Drive = nullptr;
    cInvention* m_Spy = nullptr;
    cInvention* m_Shield = nullptr;
    cInvention* m_Foreign = nullptr;
    cResearchScreen* m_Screen = nullptr;
    CString m_Sent;
};
} // namespace

TEST_F(ResearchScreen, LinesTellStateQueuePlaceAndDiplomatChoice)
{
    cInvention& invention = *m_Hull;
    invention.m_Name = "An invention with a name of forty-five chars.";
    const struct
    {
        int m_State;
        int m_ProtoType;
        float m_Remaining;
        int m_QueuePlace;
        bool m_Diplomat;
        const char* m_Line;
    } cases[] = {
        {INVENTION_LISTED, 0, 100, -1, false,
         "#c150,150,150,255#An invention with a name of forty-five c #t270##cvkek#-"},
        {INVENTION_LISTED, 1, 100, -1, false,
         "#c150,150,150,255#An invention with a name of forty-five c #t270##cvkek##iC_RES_05#"},
        {INVENTION_RESEARCHABLE, 0, 100, 2, false,
         "#c200,160,160,255#3 An invention with a name of forty-five c #t270##cvkek##iC_RES_06#"},
        {INVENTION_RESEARCHABLE, 0, 66.7F, -1, true,
         "#c200,160,160,255#D An invention with a name of forty-five c #t270##cvkek#33%"},
        {INVENTION_RESEARCHABLE, 0, 100, 9, true,
         "#c200,160,160,255#10 An invention with a name of forty-five c #t270##cvkek##iC_RES_06#"},
        {INVENTION_UNDER_RESEARCH, 1, 0.1F, -1, false,
         "#c255,128,128,255#An invention with a name of forty-five c #t270##cvkek#99%"},
        {INVENTION_RESEARCHED, 0, 0, -1, false,
         "#c255,255,255,255#An invention with a name of forty-five c #t270##cvkek##iC_RES_07#"},
        {INVENTION_LOCKED, 0, 100, -1, false,
         "#c255,128,128,255#An invention with a name of forty-five c #t270##cvkek#?"},
    };
    for (const auto& test : cases)
    {
        invention.m_State = test.m_State;
        invention.m_ProtoType = test.m_ProtoType;
        invention.m_RemainingResearchCapacity = test.m_Remaining;
        EXPECT_EQ(cResearchScreen::FormatInventionLine(invention, test.m_QueuePlace, test.m_Diplomat), test.m_Line)
            << test.m_State << " " << test.m_QueuePlace;
    }

    // One that its owner cannot pay for is grey, and shows a dash.
    invention.m_State = INVENTION_RESEARCHABLE;
    invention.m_ProtoType = 0;
    m_Red->m_ResearchPoints = 10;
    EXPECT_EQ(cResearchScreen::FormatInventionLine(invention, -1, false),
              "#c150,150,150,255#An invention with a name of forty-five c #t270##cvkek#-");
}

TEST_F(ResearchScreen, AnInventionThatCostsNothingReadsAsDone)
{
    // A cost of 0 would divide by nothing: the percentage is a figure of the whole range, never a wrapped one.
    cInvention& invention = *m_Hull;
    invention.m_State = INVENTION_UNDER_RESEARCH;
    const std::pair<float, float> capacities[] = {{0, 0}, {5, 0}, {0, -3}, {250, 100}, {-50, 100}};
    const char* const percents[] = {"100%", "100%", "100%", "0%", "100%"};
    for (size_t i = 0; i < std::size(capacities); ++i)
    {
        invention.m_RemainingResearchCapacity = capacities[i].first;
        invention.m_FullResearchCapacity = capacities[i].second;
        EXPECT_EQ(cResearchScreen::FormatInventionLine(invention, -1, false),
                  std::string("#c255,128,128,255#Hull #t270##cvkek#") + percents[i])
            << capacities[i].first << " of " << capacities[i].second;
    }
}

TEST_F(ResearchScreen, TheListsKeepTheirScrollAndSelectionAcrossTheRebuilds)
{
    for (int i = 0; i < 12; ++i)
        Make(*m_Red, CStringFormat("Design %d", i).c_str(), 0, cResearchScreen::SIDE_LEFT, INVENTION_RESEARCHABLE);
    Wait(std::chrono::milliseconds(500));
    auto& left = Control<cVellocListBox>("InventionList1");
    ASSERT_EQ(left.GetLineCount(), 14);
    ASSERT_LT(left.GetVisibleLines(), 14) << "the rows overflow the list";
    EXPECT_TRUE(Control("LeftBar").m_bVisible) << "an overflowing list shows its scroll bar";
    EXPECT_FALSE(Control("RightBar").m_bVisible) << "one that holds its rows hides it";

    const int lastTop = left.GetLineCount() - left.GetVisibleLines();
    left.SetTopLine(lastTop);
    ASSERT_EQ(left.m_TopLine, lastTop);
    Pick(*m_Inventions.back());
    Wait(std::chrono::seconds(1));
    EXPECT_EQ(left.m_TopLine, lastTop) << "five rebuilds a second leave the list where the player scrolled it";
    EXPECT_EQ(left.GetSelectedKey(), "Design 11");
    left.SetTopLine(1);
    Wait(std::chrono::milliseconds(500));
    EXPECT_EQ(left.m_TopLine, 1);

    // The last rows go: the list holds the top that still fits.
    for (int i = 0; i < 8; ++i)
        m_Inventions[m_Inventions.size() - 1 - static_cast<size_t>(i)]->m_Area1 = EQUIPMENT_AREA;
    Wait(std::chrono::milliseconds(500));
    EXPECT_EQ(left.m_TopLine, std::max(0, left.GetLineCount() - left.GetVisibleLines()));
}

TEST_F(ResearchScreen, OpensOnTheOwnEmpireAndBrowsesTheAreas)
{
    EXPECT_TRUE(Screen("Research").m_Active);
    EXPECT_FALSE(m_Screen->m_bOpening) << "the slide-in is over within a second";
    EXPECT_EQ(m_Screen->m_pShownEmpire, m_Red);
    EXPECT_EQ(Rows("InventionList1"), "Hull, Drive");
    EXPECT_EQ(Rows("InventionList2"), "Spy");
    EXPECT_TRUE(Control("InventionList1").m_bVisible);

    Click("Button2");
    Wait(std::chrono::milliseconds(500));
    EXPECT_EQ(m_Screen->m_nArea, EQUIPMENT_AREA);
    EXPECT_EQ(Rows("InventionList1"), "Shield");
    EXPECT_EQ(Rows("InventionList2"), "");
    EXPECT_EQ(m_Screen->m_pSelectedInvention, m_Shield) << "the first row of the new area becomes the selection";
    EXPECT_EQ(m_Screen->m_nAreaModel, cResearchScreen::EmblemOfArea(EQUIPMENT_AREA));

    // The empire buttons step to blue and around again.
    Click("EmpireButtonDown");
    Click("Button1");
    Wait(std::chrono::milliseconds(500));
    EXPECT_EQ(m_Screen->m_pShownEmpire, m_Blue);
    EXPECT_EQ(Rows("InventionList1"), "Blue hull");
    Click("EmpireButtonDown");
    EXPECT_EQ(m_Screen->m_pShownEmpire, m_Red);
    Click("EmpireButtonUp");
    EXPECT_EQ(m_Screen->m_pShownEmpire, m_Blue);
}

TEST_F(ResearchScreen, StartAndStopAreGameCommandsOfTheOwnEmpire)
{
    Pick(*m_Hull);
    EXPECT_EQ(m_Screen->m_pSelectedInvention, m_Hull);
    Click("StartStopButton");
    EXPECT_EQ(TakeSent(), "start Hull;");
    EXPECT_EQ(m_Hull->m_State, INVENTION_UNDER_RESEARCH);
    EXPECT_EQ(m_Screen->m_nButtonState, cResearchScreen::BUTTON_STARTING) << "the command tells the screen";

    // The progress shows in the list; a click while research runs stops it, whatever is selected.
    m_Hull->m_RemainingResearchCapacity = 75;
    Pick(*m_Spy);
    EXPECT_NE(Control<cVellocListBox>("InventionList1").GetLineText(0).Find("25%"), -1);
    Press(32);
    EXPECT_EQ(TakeSent(), "stop Hull;");
    EXPECT_EQ(m_Hull->m_State, INVENTION_RESEARCHABLE);
    Press(32);
    EXPECT_EQ(TakeSent(), "start Spy;");
}

TEST_F(ResearchScreen, AStartThatCannotBeMadeSaysWhy)
{
    m_Red->m_ResearchPoints = 0;
    cInvention& locked = Make(*m_Red, "Lens", 0, cResearchScreen::SIDE_RIGHT, INVENTION_LOCKED);
    struct sCase
    {
        cInvention* m_Invention;
        const char* m_Why;
    };
    const sCase cases[] = {
        {m_Spy, "#iC_RES_10#: 100/0"},
        {m_Drive, "#iC_RES_08#"},
        {&locked, "#iC_RES_09#"},
    };
    for (const sCase& test : cases)
    {
        EXPECT_EQ(cResearchScreen::WhyResearchCannotStart(*test.m_Invention), test.m_Why) << test.m_Why;
        m_Screen->SelectInvention(test.m_Invention);
        cGuiHelper::Get().ClearSystemMessages();
        Press(32);
        EXPECT_EQ(TakeSent(), "") << test.m_Why;
        EXPECT_FALSE(cGuiHelper::Get().m_MessageLines.back().m_Text.IsEmpty()) << "the player is told: " << test.m_Why;
    }
    m_Red->m_ResearchPoints = 100;
    EXPECT_EQ(cResearchScreen::WhyResearchCannotStart(*m_Spy), "") << "the price is met";
    m_Screen->SelectInvention(m_Spy);
    Press(32);
    EXPECT_EQ(TakeSent(), "start Spy;");
}

TEST_F(ResearchScreen, OrdersNeverReachAnotherEmpire)
{
    // Blue shown: no order of the screen acts.
    Click("EmpireButtonDown");
    Wait(std::chrono::milliseconds(500));
    Pick(*m_Foreign);
    ASSERT_EQ(m_Screen->m_pSelectedInvention, m_Foreign);
    m_Foreign->m_State = INVENTION_RESEARCHED;
    for (int key : {32, 81, 68})
        Press(key);
    Press({17, 81});
    Click("StartStopButton");
    EXPECT_EQ(TakeSent(), "");
    EXPECT_TRUE(m_Blue->GetResearch()->m_Queue.empty());

    // Back on red with blue's invention still selected, as when no row of red's page matches it.
    Click("EmpireButtonUp");
    m_Screen->m_pSelectedInvention = m_Foreign;
    m_Foreign->m_State = INVENTION_RESEARCHABLE;
    for (int key : {32, 81, 68})
        Press(key);
    EXPECT_EQ(TakeSent(), "");
    EXPECT_TRUE(m_Red->GetResearch()->m_Queue.empty());
    EXPECT_EQ(m_Foreign->m_State, INVENTION_RESEARCHABLE);
}

TEST_F(ResearchScreen, TheQueueTogglesStartsItsFirstAndClears)
{
    cResearch& research = *m_Red->GetResearch();
    Pick(*m_Spy);
    Press(81);
    EXPECT_EQ(TakeSent(), "start Spy;") << "the first of an empty queue starts while nothing runs";
    EXPECT_EQ(research.m_Queue, std::vector<cInvention*>{m_Spy});
    Pick(*m_Hull);
    Press(81);
    EXPECT_EQ(research.m_Queue, (std::vector<cInvention*>{m_Spy, m_Hull}));
    EXPECT_EQ(Control<cVellocListBox>("InventionList1").GetLineText(0).Find("2 Hull"), 18);
    Press(81);
    EXPECT_EQ(research.m_Queue, std::vector<cInvention*>{m_Spy}) << "queued again, it leaves the queue";
    Pick(*m_Drive);
    Press(81);
    EXPECT_EQ(research.m_Queue, std::vector<cInvention*>{m_Spy}) << "a researched invention is not queued";

    research.m_Queue.assign(cResearchScreen::QUEUE_LIMIT, m_Spy);
    Pick(*m_Hull);
    Press(81);
    EXPECT_EQ(research.m_Queue.size(), 9U) << "nine are the most";
    Press({17, 81});
    EXPECT_TRUE(research.m_Queue.empty());
    EXPECT_EQ(TakeSent(), "");
}

// Three inventions queued: as each is done the next one starts, and the rest keep their order and show their places
// from 1 on, with none skipped.
TEST_F(ResearchScreen, AQueueOfThreeRunsInOrderAsEachIsDone)
{
    cInvention& armour = Make(*m_Red, "Armour", 0, cResearchScreen::SIDE_LEFT, INVENTION_RESEARCHABLE);
    cResearch& research = *m_Red->GetResearch();
    m_Screen->FillInventionLists();
    for (cInvention* invention : {m_Spy, m_Hull, &armour})
    {
        Pick(*invention);
        Press(81);
    }
    NextFrame(5);
    const auto places = [this] {
        m_Screen->FillInventionLists();
        std::string shown;
        for (const char* name : {"InventionList1", "InventionList2"})
        {
            const auto& list = Control<cVellocListBox>(name);
            for (int row = 0; row < list.GetLineCount(); ++row)
                for (const char* place : {"1 ", "2 ", "3 ", "4 "})
                    if (const CString line = list.GetLineText(row); line.Find(CString(place) + list.m_Data[row]) >= 0)
                        shown += (shown.empty() ? "" : ", ") + std::string(place) + list.m_Data[row].Str();
        }
        return shown;
    };
    // A second of research ends the first; the others take far longer until they are made nearly done.
    m_Red->m_ResearchCapacity = 1000000;
    m_Red->m_Money = 1000;
    for (cInvention* invention : {m_Hull, &armour})
        invention->m_FullResearchCapacity = invention->m_RemainingResearchCapacity = 1e12F;
    const auto finish = [&] {
        m_Stage.Advance(1);
        NextFrame(5);
    };
    ASSERT_EQ(research.m_CurrentInvention, m_Spy);
    EXPECT_EQ(places(), "2 Hull, 3 Armour, 1 Spy");

    finish();
    EXPECT_EQ(m_Spy->m_State, INVENTION_RESEARCHED);
    EXPECT_EQ(research.m_CurrentInvention, m_Hull);
    EXPECT_EQ(research.m_Queue, std::vector<cInvention*>{&armour});
    EXPECT_EQ(places(), "1 Armour");

    m_Hull->m_RemainingResearchCapacity = 1;
    finish();
    EXPECT_EQ(research.m_CurrentInvention, &armour) << "the third starts once the first two are done";
    EXPECT_TRUE(research.m_Queue.empty());
    EXPECT_EQ(places(), "");
}

TEST_F(ResearchScreen, OnlyAResearchedInventionGoesToDiplomats)
{
    Pick(*m_Hull);
    Press(68);
    EXPECT_EQ(TakeSent(), "");
    Pick(*m_Drive);
    Press(68);
    EXPECT_EQ(TakeSent(), "diplomat drive;");
    EXPECT_EQ(m_Red->m_DiplomatInvention, m_Drive);
    Wait(std::chrono::milliseconds(500));
    EXPECT_EQ(Control<cVellocListBox>("InventionList1").GetLineText(1).Find("D Drive"), 18);
}

TEST_F(ResearchScreen, ResearchNowIsADeveloperKeyOfSinglePlayerGames)
{
    Pick(*m_Hull);
    Press(78);
    EXPECT_EQ(m_Hull->m_State, INVENTION_RESEARCHABLE) << "not without the developer display";
    DebugDisplayMode = 1;
    cGame::Get().m_SinglePlayer = 0;
    Press(78);
    EXPECT_EQ(m_Hull->m_State, INVENTION_RESEARCHABLE) << "never in a network game";
    cGame::Get().m_SinglePlayer = 1;
    Press(78);
    EXPECT_EQ(m_Hull->m_State, INVENTION_RESEARCHED);
    EXPECT_EQ(TakeSent(), "");
}

TEST_F(ResearchScreen, OpensOnTheResearchUnderWayAndSlidesOutToTheStarMap)
{
    Click("Button2");
    Pick(*m_Shield);
    Click("StartStopButton");
    ASSERT_EQ(TakeSent(), "start Shield;");
    Click("Button1");
    Click("ExitButton");
    EXPECT_TRUE(m_Screen->m_bClosing || m_Screen->m_bClosed);
    Wait(std::chrono::seconds(1));
    EXPECT_FALSE(Screen("Research").m_Active);
    EXPECT_TRUE(Screen("Starmap").m_Active);

    cGuiHelper::Get().RequestScreen(SCREEN_RESEARCH);
    Wait(std::chrono::seconds(1));
    EXPECT_EQ(m_Screen->m_nArea, EQUIPMENT_AREA) << "the area of the research under way";
    EXPECT_EQ(m_Screen->m_pSelectedInvention, m_Shield);
    EXPECT_EQ(Control<cVellocListBox>("InventionList1").m_Cursor, 0);
    EXPECT_EQ(m_Screen->m_nButtonState, cResearchScreen::BUTTON_STOP);
}

TEST_F(ResearchScreen, WhatTheTreePickedIsShownInPlaceOfTheResearchUnderWayOnce)
{
    Click("Button2");
    Pick(*m_Shield);
    Click("StartStopButton");
    ASSERT_EQ(TakeSent(), "start Shield;");
    const auto close = [&] {
        Click("ExitButton");
        Wait(std::chrono::seconds(1));
        ASSERT_FALSE(Screen("Research").m_Active);
    };
    const auto open = [&] {
        cGuiHelper::Get().RequestScreen(SCREEN_RESEARCH);
        Wait(std::chrono::seconds(1));
    };

    close();
    // As the technology tree's right click does.
    m_Screen->m_pSelectedInvention = m_Hull;
    m_Screen->m_bPickedOnTree = true;
    open();
    EXPECT_EQ(m_Screen->m_pSelectedInvention, m_Hull);
    EXPECT_EQ(m_Screen->m_nButtonState, cResearchScreen::BUTTON_STOP) << "the research goes on";

    close();
    open();
    EXPECT_EQ(m_Screen->m_pSelectedInvention, m_Shield) << "a later opening shows the research under way again";
}

TEST_F(ResearchScreen, TheStartStopControlFollowsTheCarriedOutOrders)
{
    Pick(*m_Hull);
    EXPECT_EQ(m_Screen->m_nButtonState, cResearchScreen::BUTTON_PLAY) << "a selected invention that can start";
    // The carried-out start and stop set the states 5 and 4, which last until their tracks have run.
    Press(32);
    NextFrame(5);
    EXPECT_EQ(m_Screen->m_nButtonState, cResearchScreen::BUTTON_STOP) << "once the play track has run";
    Press(32);
    NextFrame(5);
    EXPECT_EQ(m_Screen->m_nButtonState, cResearchScreen::BUTTON_PLAY) << "the selection can start again";

    Press(32);
    NextFrame(5);
    Pick(*m_Drive);
    Press(32);
    NextFrame(5);
    EXPECT_EQ(m_Screen->m_nButtonState, cResearchScreen::BUTTON_EMPTY) << "a researched selection starts nothing";
    EXPECT_EQ(TakeSent(), "start Hull; stop Hull; start Hull; stop Hull;");
}

// The technology tree's right click picks an invention that may not be researchable yet: its description says why.
TEST_F(ResearchScreen, TheDescriptionOfAnInventionBeginsWithWhatItStillNeeds)
{
    cInvention& cruiser = Make(*m_Red, "Cruiser", 0, cResearchScreen::SIDE_RIGHT, INVENTION_LOCKED);
    cruiser.m_Description = "A heavy hull.";
    tProductPtr<cNeededInventions> set(new cNeededInventions);
    set->AssignNewID();
    set->m_Invention1 = m_Hull;
    set->m_Invention2 = m_Shield;
    cruiser.AddNeededInventionSet(std::move(set));
    const auto description = [this] {
        NextFrame();
        return Control<cVellocText>("DescText").GetText().Str();
    };
    m_Screen->m_pSelectedInvention = &cruiser;
    Control<cVellocText>("DescText").m_Color = argb(255, 200, 210, 220);
    // No row holds the unlisted cruiser, so its name heads the page.
    EXPECT_EQ(description(), "#cvkek#Cruiser#b##c255,208,128,255##iTOOL_221#: Hull #iTOOL_222# Shield#b#"
                             "#c200,210,220,255#A heavy hull.")
        << "the description itself is in the text's own colour";
    m_Hull->m_State = INVENTION_RESEARCHED;
    EXPECT_EQ(description(), "#cvkek#Cruiser#b##c200,210,220,255#A heavy hull.")
        << "what is researched is needed no more";

    m_Hull->m_Description = "A light hull.";
    Pick(*m_Hull);
    EXPECT_EQ(description(), "A light hull.") << "a selected row names its invention itself";
}

TEST_F(ResearchScreen, AnInventionAskedForThatNoListHoldsStaysTheSelectionAndSaysWhatItNeeds)
{
    cInvention& cruiser = Make(*m_Red, "Cruiser", 0, cResearchScreen::SIDE_LEFT, INVENTION_LOCKED);
    tProductPtr<cNeededInventions> set(new cNeededInventions);
    set->AssignNewID();
    set->m_Invention1 = m_Shield;
    cruiser.AddNeededInventionSet(std::move(set));
    Pick(*m_Hull);
    Click("ExitButton");
    Wait(std::chrono::seconds(1));
    ASSERT_FALSE(Screen("Research").m_Active);

    // As the technology tree's right click does.
    m_Screen->m_pSelectedInvention = &cruiser;
    cGuiHelper::Get().RequestScreen(SCREEN_RESEARCH);
    Wait(std::chrono::seconds(1));
    EXPECT_EQ(m_Screen->m_pSelectedInvention, &cruiser) << "the row picked before does not take its place";
    EXPECT_EQ(Control<cVellocListBox>("InventionList1").m_Cursor, cVellocListBox::NO_LINE);
    const CString description = Control<cVellocText>("DescText").GetText();
    EXPECT_TRUE(description.Find("#cvkek#Cruiser#b#") == 0) << description.Str();
    EXPECT_TRUE(description.Find("#iTOOL_221#: Shield") >= 0) << description.Str();
}

TEST_F(ResearchScreen, TheResearchTextShowsPriceAndPointsWhereTheResearchMayBeSeen)
{
    const auto text = [this] {
        NextFrame();
        return Control<cVellocText>("ResearchedText").GetText().Str();
    };
    Pick(*m_Hull);
    m_Red->m_ResearchPoints = 250.4F;
    EXPECT_EQ(text(), "#iC_RES_01##b##b##iC_RES_04#: 100/250");
    m_Red->m_ResearchPoints = -1;
    EXPECT_EQ(text(), "#iC_RES_01##b##b##iC_RES_03#");
    m_Red->m_ResearchPoints = 0;
    EXPECT_TRUE(text().starts_with("#iC_RES_01##b##b##iC_RES_04#: 100/#c255,")) << "a blinking red zero";
    EXPECT_TRUE(text().ends_with("#0"));

    // Under research, the heading is the invention's name; blue's research is not the player's to see.
    m_Red->m_ResearchPoints = 1000;
    Press(32);
    EXPECT_EQ(text(), "Hull#b##b##iC_RES_04#: 100/1000");
    Click("EmpireButtonDown");
    Wait(std::chrono::milliseconds(500));
    Pick(*m_Foreign);
    EXPECT_EQ(text(), "#iC_RES_02#");
}

TEST_F(ResearchScreen, TheListKeysMoveTheSelectionToTheRowLevelWithIt)
{
    for (const char* name : {"Probe", "Mine", "Drone"})
        Make(*m_Red, name, 0, cResearchScreen::SIDE_RIGHT, INVENTION_RESEARCHABLE);
    Wait(std::chrono::milliseconds(500));
    auto& left = Control<cVellocListBox>("InventionList1");
    auto& right = Control<cVellocListBox>("InventionList2");
    ASSERT_EQ(right.GetLineCount(), 4);

    Pick(*m_Inventions.back());
    ASSERT_EQ(right.m_Cursor, 3);
    Press(37);
    EXPECT_EQ(left.m_Cursor, 1) << "row 3 has no match in two rows: the last";
    EXPECT_EQ(right.m_Cursor, cVellocListBox::NO_LINE);
    EXPECT_EQ(cVelloc::Get()->GetFocus(), &left);
    Press(39);
    EXPECT_EQ(right.m_Cursor, 1);
    EXPECT_EQ(left.m_Cursor, cVellocListBox::NO_LINE);
    Press(39);
    EXPECT_EQ(right.m_Cursor, 1) << "a list that holds the selection only takes the focus";

    // With nobody else in sight, the empire buttons stay on the player's empire.
    m_Blue->m_EmpireKnowArray.assign(3, 0);
    NextFrame();
    Click("EmpireButtonDown");
    EXPECT_EQ(m_Screen->m_pShownEmpire, m_Red);
    Click("EmpireButtonUp");
    EXPECT_EQ(m_Screen->m_pShownEmpire, m_Red);
}

TEST_F(ResearchScreen, TheEmblemOpensTheTechnologyTree)
{
    Click("CircleButton");
    EXPECT_EQ(cGuiHelper::Get().m_RequestedScreen, SCREEN_TECH_TREE);
}

// The bar of the research under way runs from white to a light blue, and while the treasury cannot pay for research
// from a blinking white to a blinking red: three lines under the heading, as long as the share done.
TEST_F(ResearchScreen, TheResearchBarFadesToBlueOrBlinksRedWithoutMoney)
{
    Pick(*m_Hull);
    Press(32);
    ASSERT_EQ(m_Red->GetResearch()->m_CurrentInvention, m_Hull);
    const auto barEnds = [this] {
        cNullDevice& device = cNullGraphics::Device();
        device.m_Draws.clear();
        device.m_Recording = true;
        NextFrame();
        device.m_Recording = false;
        std::vector<std::pair<argb, argb>> ends;
        for (const cRecordedDraw& draw : device.m_Draws)
            if (draw.m_Primitive == ePrimitive::LineList)
            {
                const auto vertices = draw.Vertices<cScreenVertex>();
                for (size_t i = 0; i + 1 < vertices.size(); i += 2)
                    if (vertices[i].x == 71 && vertices[i].y >= 240 && vertices[i].y <= 242)
                        ends.emplace_back(vertices[i].color, vertices[i + 1].color);
            }
        device.m_Draws.clear();
        return ends;
    };
    const auto paid = barEnds();
    ASSERT_EQ(paid.size(), 3u);
    for (const auto& [from, to] : paid)
    {
        EXPECT_EQ(from, argb(255, 255, 255, 255));
        EXPECT_EQ(to, argb(255, 128, 128, 255));
    }

    m_Red->m_NoMoneyForResearch = true;
    const auto unpaid = barEnds();
    ASSERT_EQ(unpaid.size(), 3u);
    const int blink = static_cast<int>(cGuiHelper::Get().GetBlinkValue());
    for (const auto& [from, to] : unpaid)
    {
        EXPECT_EQ(from, argb(blink, 255, 255, 255));
        EXPECT_EQ(to, argb(blink, 255, 100, 100));
    }
}
