#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/AI/AIEmpire.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/Info/EmpireInfoScreen.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/HeroCommands.h"
#include "game/Settings/GameParameters.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/AdvisorFiles.h"
#include "tests/game/GUI/Support/StarmapStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

using namespace Testing;

namespace
{
constexpr int F6 = 117;

std::string Screens()
{
    return R"(
    [GameViewport] { shortcut = "EmpireInfo", 117 }
    [Starmap] { [Background] { type = "Button" TwoDArea = 0, 0, 800, 600 } }
    [EmpireInfo]
    {
        [Scene] { type = "Scene" TwoDArea = 0, 0, 800, 600 }
        [Draw] { type = "Text" TwoDArea = 0, 0, 1, 1 }
        [EmpireText] { type = "LongText" TwoDArea = 207, 58, 375, 318 ScrollBar = "ScrollBar" }
        [ScrollBar] { type = "ScrollBar" TwoDArea = 586, 72, 14, 290 }
        [BekeGomb] { type = "Button" TwoDArea = 636, 120, 132, 32 }
        [SemlegesGomb] { type = "Button" TwoDArea = 636, 166, 132, 32 }
        [HaboruGomb] { type = "Button" TwoDArea = 636, 212, 132, 32 }
        [BackButton] { type = "Button" TwoDArea = 30, 548, 120, 37 }
        [RelationText] { type = "LongText" TwoDArea = 612, 256, 176, 150 Visible = 0 }
        [HeadName1] { type = "Text" TwoDArea = 0, 432, 100, 14 Visible = 0 }
        [HeadName2] { type = "Text" TwoDArea = 0, 432, 100, 14 Visible = 0 }
        [HeadName3] { type = "Text" TwoDArea = 0, 432, 100, 14 Visible = 0 }
    })";
}

/// The empire screen over a level of the group stage, whose player leads "Red" against "Blue", in a single-player
/// game. Every game command that the screen sends is counted.
class EmpireInfoScreen : public ::testing::Test
{
protected:
    EmpireInfoScreen()
    {
        m_Star.m_System->StartScenario();
        m_Stage.GetWorld().SetActiveSolarSystem(0);
        m_Stage.Red().m_Name = "Red";
        m_Stage.Blue().m_Name = "Blue";
        WriteBoxModel("gfx/interface/diplomacy/fejek.bmod");
        cEmpireInfoScreen::Get();
        cVellocDriver::Screen("GameViewport").Activate();
        cMPApi::Get().m_SendObserver = [this](const cGameMessage&) { ++m_Sent; };
        cGuiHelper::Get().RequestScreen(SCREEN_STARMAP);
        m_Driver.NextFrame();
    }

    ~EmpireInfoScreen() override
    {
        cMPApi::Get().m_SendObserver = nullptr;
        cEmpireInfoScreen::Destroy();
    }

    void Open()
    {
        m_Driver.Press(F6);
        ASSERT_EQ(cGuiHelper::Get().m_RequestedScreen, SCREEN_EMPIRE_INFO);
        // The star map leaves once its panels have slid out, which the stage's map has none of.
        m_Star.m_Map->m_Screen->Deactivate();
        m_Star.Play(60);
    }

    static cEmpireInfoScreen& Screen() { return cEmpireInfoScreen::Get(); }

    static long Callbacks(int channel)
    {
        const std::vector<const cRoot*> order = AnimTimerServer().GetChannelOrder(channel);
        return std::ranges::count(order, static_cast<const cRoot*>(&Screen()));
    }

    static std::string Page() { return cVellocDriver::Control<cVellocText>("EmpireInfo/EmpireText").GetText().Str(); }
    static cVellocText& Relations() { return cVellocDriver::Control<cVellocText>("EmpireInfo/RelationText"); }

    /// Lets the relation buttons stand grown, as after a press on another empire's head: their track stands at its
    /// end, which on a model without that track is its start. The buttons show from the next refresh on.
    void GrowRelationButtons()
    {
        WriteBoxModel("gfx/interface/empireinfo/buttons.bmod");
        m_ButtonsModel = cBMODLoader::Load<cDynamicModel>("gfx/interface/empireinfo/buttons.bmod");
        Screen().m_Tracks[cEmpireInfoScreen::TRACK_BUTTONS].m_Model = m_ButtonsModel.get();
        m_Star.Play(1);
    }

    cStarmapStage m_Star{Screens()};
    cGroupStage& m_Stage = m_Star.m_Stage;
    cVellocDriver& m_Driver = m_Star;
    int m_Sent = 0;
    std::unique_ptr<cModel> m_ButtonsModel;
};
} // namespace

TEST_F(EmpireInfoScreen, TheKeyOpensThePlayersOwnPageAndBackLeavesForTheStarMap)
{
    Open();
    ASSERT_TRUE(Screen().IsActive());
    EXPECT_EQ(Screen().GetShownEmpire(), &m_Stage.Red());
    const std::string page = Page();
    EXPECT_NE(page.find("Red"), std::string::npos) << page;
    EXPECT_TRUE(cVellocDriver::Control<cVellocText>("EmpireInfo/EmpireText").m_bVisible);

    m_Driver.Click("EmpireInfo/BackButton");
    m_Star.Play(60);
    EXPECT_FALSE(Screen().IsActive());
    EXPECT_TRUE(m_Star.m_Map->IsActive());
}

// The advisor sends the player here for a new objective: the player's own page ends with it, in yellow.
TEST_F(EmpireInfoScreen, ThePlayersOwnPageEndsWithTheObjectiveOfTheMoment)
{
    WriteAdvisorMessages({"ING_4", "BRIEFING", "HOLD_EARTH"});
    cMessages::Get().m_Objectives = {"BRIEFING", "HOLD_EARTH"};
    Open();
    const std::string page = Page();
    const size_t objective = page.rfind("HOLD_EARTH");
    ASSERT_NE(objective, std::string::npos) << page;
    EXPECT_EQ(page.find("BRIEFING"), std::string::npos) << page;
    EXPECT_EQ(page.find("#b#", objective), page.size() - 6) << page;
}

TEST_F(EmpireInfoScreen, AnImmediateSwitchLeavesNoRefreshAndAReopeningRegistersOneOfEach)
{
    for (int visit = 0; visit < 2; ++visit)
    {
        Open();
        ASSERT_TRUE(Screen().IsActive());
        EXPECT_EQ(Callbacks(CHANNEL_ANIM_60HZ), 1);
        EXPECT_EQ(Callbacks(CHANNEL_ANIM_10HZ), 1);
        cGuiHelper::Get().RequestScreen(SCREEN_STARMAP);
        m_Star.Play(2);
        EXPECT_FALSE(Screen().IsActive());
        EXPECT_EQ(Callbacks(CHANNEL_ANIM_60HZ), 0);
        EXPECT_EQ(Callbacks(CHANNEL_ANIM_10HZ), 0);
    }
}

TEST_F(EmpireInfoScreen, AnEmpireWhoseInformationIsHiddenShowsItsNameAndTheNoInformationTextOnly)
{
    const bool seesAll = std::exchange(cGameParameters::Get().PlayerCanSeeInfo, false);
    const std::string hidden = Screen().BuildPage(m_Stage.Blue()).Str();
    EXPECT_EQ(hidden, "#acenter##aleft#Blue#b##b##cvkek##iC_EMP_26#");
    cGameParameters::Get().PlayerCanSeeInfo = true;
    const std::string seen = Screen().BuildPage(m_Stage.Blue()).Str();
    EXPECT_NE(seen.find("#iC_EMP_02# 1)"), std::string::npos) << seen;
    EXPECT_NE(seen.find("#iC_EMP_14#"), std::string::npos) << seen;
    cGameParameters::Get().PlayerCanSeeInfo = seesAll;
}

TEST_F(EmpireInfoScreen, TheBooksLeaveTheDiplomatsOutOfTheTotalAndRemarkOnlyOnAShortfallOfMoreThanATenth)
{
    cEmpire& red = m_Stage.Red();
    red.m_MoneyCategoryArray.assign(MONEY_CATEGORY_COUNT, 0.0f);
    red.m_MoneyCategoryArray[MONEY_PLANET_TAXES] = 100.4f;
    red.m_MoneyCategoryArray[MONEY_DIPLOMATS] = 50;
    red.m_MoneyCategoryArray[MONEY_SHIP_UPKEEP] = -40;
    red.m_MoneyCategoryArray[MONEY_HERO_UPKEEP] = -10;
    struct sCase
    {
        float m_Percentage;
        float m_NeededShip;
        float m_NeededHero;
        bool m_ShipRemark;
        bool m_HeroRemark;
    };
    const sCase cases[] = {{100, 90, 90, false, false}, {80, 40.05f, 30, false, true}, {80, 55, 10, true, false}};
    for (const sCase& test : cases)
    {
        red.m_UpKeepPercentage = test.m_Percentage;
        red.m_NeededUpkeepShip = test.m_NeededShip;
        red.m_NeededUpkeepHero = test.m_NeededHero;
        const std::string page = Screen().BuildPage(red).Str();
        EXPECT_NE(page.find("#iC_EMP_25#: 100#t240#"), std::string::npos) << page;
        EXPECT_NE(page.find("#iGAMESTUFF_33#: 50#"), std::string::npos) << page;
        EXPECT_EQ(page.find("#iC_EMP_21#: 40 #c255,100,100,255#(55)") != std::string::npos, test.m_ShipRemark) << page;
        EXPECT_EQ(page.find("#iC_EMP_23#: 10 #c255,100,100,255#(30)") != std::string::npos, test.m_HeroRemark) << page;
    }
}

TEST_F(EmpireInfoScreen, ACountOfOneSquadOfAKindTakesTheSingular)
{
    cEmpire& red = m_Stage.Red();
    const int kinds[] = {1, 1, 2, 3, 4, 4, 4};
    for (const int kind : kinds)
        m_Stage.MakeGroup(red, {0, 0, 0}, 1).m_FastSelectionGroup = kind;
    const std::string page = Screen().BuildPage(red).Str();
    EXPECT_NE(page.find("7 (2 #iC_EMP_10#, 1 #iC_EMP_11_1#, 1 #iC_EMP_12a_1#, 3 #iC_EMP_12b#)"), std::string::npos)
        << page;
}

TEST_F(EmpireInfoScreen, ARefundOrATheftLargerThanItsCategorysFiguresShowsNoNegativeFigure)
{
    cEmpire& red = m_Stage.Red();
    red.m_MoneyCategoryArray.assign(MONEY_CATEGORY_COUNT, 0.0f);
    red.m_MoneyCategoryArray[MONEY_PRODUCTION] = 328;
    red.m_MoneyCategoryArray[MONEY_SHIP_UPKEEP] = -40;
    red.m_MoneyCategoryArray[MONEY_PLANET_TAXES] = 60;
    red.m_MoneyCategoryArray[MONEY_SPIES] = -500;
    const std::string page = Screen().BuildPage(red).Str();
    EXPECT_NE(page.find("#iC_EMP_17#: 0#"), std::string::npos) << page;
    EXPECT_NE(page.find("#t240##iC_EMP_25#: 40"), std::string::npos) << page;
    EXPECT_NE(page.find("#iC_EMP_22#: 0#"), std::string::npos) << "a spy's theft: " << page;
    EXPECT_NE(page.find("#t40##iC_EMP_25#: 60#"), std::string::npos) << page;
}

TEST_F(EmpireInfoScreen, AResearchSpeedOfNoneShowsNoResearch)
{
    m_Stage.Red().m_ResearchCapacity = 10;
    const float speed = std::exchange(cGameParameters::Get().ResearchSpeedMultiplier, 0.0f);
    EXPECT_NE(Screen().BuildPage(m_Stage.Red()).Str().find("#iC_PLA_22#: 0"), std::string::npos);
    cGameParameters::Get().ResearchSpeedMultiplier = speed;
}

TEST_F(EmpireInfoScreen, FiguresBeyondTheRangeOfAWholeNumberShowItsEndAndNotANumberShowsNothing)
{
    cEmpire& red = m_Stage.Red();
    red.m_MoneyCategoryArray.assign(MONEY_CATEGORY_COUNT, 0.0f);
    red.m_MoneyCategoryArray[MONEY_PLANET_TAXES] = 1e12f;
    red.m_MoneyCategoryArray[MONEY_TRADE] = 1e12f;
    red.m_MoneyCategoryArray[MONEY_SHIP_UPKEEP] = std::numeric_limits<float>::quiet_NaN();
    red.m_MoneyCategoryArray[MONEY_RESEARCH] = -1e12f;
    red.m_MoneyCategoryArray[MONEY_PRODUCTION] = -1e12f;
    red.m_ResearchCapacity = std::numeric_limits<float>::quiet_NaN();
    const std::string page = Screen().BuildPage(red).Str();
    EXPECT_NE(page.find("#iC_EMP_16#: 2147483647#"), std::string::npos) << page;
    EXPECT_NE(page.find("#iC_EMP_21#: 0#"), std::string::npos) << page;
    EXPECT_NE(page.find("#iC_EMP_19#: 2147483647#"), std::string::npos) << page;
    EXPECT_NE(page.find("#iC_EMP_25#: 4294967294#t240##iC_EMP_25#: 4294967294"), std::string::npos)
        << "the totals add the figures without wrapping: " << page;
    EXPECT_NE(page.find("#iC_PLA_22#: 0"), std::string::npos) << page;
}

TEST(EmpireInfoFaces, EachRaceAndRelationHasItsFaceAndAnUnknownRaceTakesTheFirstRacesFaces)
{
    struct sCase
    {
        int m_Race;
        int m_Relation;
        float m_Percent;
    };
    const sCase cases[] = {{1, RELATION_ALLIANCE, 0},  {1, RELATION_NEUTRAL, 20}, {1, RELATION_WAR, 30},
                           {2, RELATION_ALLIANCE, 70}, {2, RELATION_WAR, 90},     {3, RELATION_NEUTRAL, 50},
                           {0, RELATION_WAR, 30},      {7, RELATION_NEUTRAL, 20}};
    for (const sCase& test : cases)
        EXPECT_EQ(cEmpireInfoScreen::GetFacePercent(test.m_Race, test.m_Relation), test.m_Percent)
            << "race " << test.m_Race << ", relation " << test.m_Relation;
}

// A press that can ask nothing says what it asked for and why: in a single-player game the level decides the
// relations, and a network game's level may disable diplomacy.
TEST_F(EmpireInfoScreen, ARelationButtonThatCanAskNothingSendsNothingAndSaysWhy)
{
    Open();
    Screen().m_ShownEmpireID = m_Stage.Blue().GetID();
    GrowRelationButtons();
    ASSERT_TRUE(cVellocDriver::Control<cVellocControl>("EmpireInfo/BekeGomb").m_bVisible);
    ASSERT_TRUE(Relations().m_bVisible);
    EXPECT_EQ(Relations().GetText(), "#cvkek##iC_EMP_30#: #cwhite##iC_EMP_27##b#") << "before a press, war alone";

    m_Driver.Click("EmpireInfo/HaboruGomb");
    m_Star.Play(2);
    EXPECT_EQ(m_Sent, 0);
    EXPECT_FALSE(Screen().m_bPressCounting);
    const std::string single = Relations().GetText().Str();
    EXPECT_NE(single.find("#iC_EMP_31#: #cwhite##iC_EMP_29#"), std::string::npos) << "asked for alliance: " << single;
    EXPECT_NE(single.find("#iC_EMP_35#"), std::string::npos) << "the level decides: " << single;

    cGame::Get().m_SinglePlayer = 0;
    m_Stage.GetWorld().m_DiplomacyDisabled = true;
    m_Driver.Click("EmpireInfo/SemlegesGomb");
    m_Star.Play(2);
    EXPECT_EQ(m_Sent, 0);
    const std::string disabled = Relations().GetText().Str();
    EXPECT_NE(disabled.find("#iC_EMP_31#: #cwhite##iC_EMP_28#"), std::string::npos) << "neutrality: " << disabled;
    EXPECT_NE(disabled.find("#iC_EMP_36#"), std::string::npos) << "no diplomacy here: " << disabled;
    m_Stage.GetWorld().m_DiplomacyDisabled = false;
    cGame::Get().m_SinglePlayer = 1;

    Screen().m_ShownEmpireID = m_Stage.Red().GetID();
    m_Star.Play(1);
    EXPECT_FALSE(Relations().m_bVisible) << "the player's own page has no relation";
}

// Each listed empire's name stands centred over its head once the head has slid in; a place without a head shows no
// name.
TEST_F(EmpireInfoScreen, EachHeadIsNamedAboveItAndAPlaceWithoutAHeadIsNot)
{
    Open();
    m_Star.Play(60);
    ASSERT_EQ(Screen().m_HeadCount, 2);
    float lastMiddle = -1;
    for (const char* name : {"Red", "Blue"})
    {
        const std::string control = CStringFormat("EmpireInfo/HeadName%d", name[0] == 'R' ? 1 : 2).Str();
        const cVellocText& label = cVellocDriver::Control<cVellocText>(control);
        EXPECT_TRUE(label.m_bVisible) << name;
        EXPECT_EQ(label.GetText(), name);
        const cVellocRect rect = label.GetArea().GetRect();
        EXPECT_GT(rect.x + rect.width / 2, lastMiddle) << "the names follow the heads from left to right";
        lastMiddle = rect.x + rect.width / 2;
    }
    EXPECT_FALSE(cVellocDriver::Control<cVellocText>("EmpireInfo/HeadName3").m_bVisible);

    // A player's name wider than the place between two heads is cut short before it meets the next one's.
    m_Stage.Blue().m_Name = "Haldane Vorstrand of the Outer Reaches";
    m_Star.Play(1);
    const cVellocText& longName = cVellocDriver::Control<cVellocText>("EmpireInfo/HeadName2");
    const std::string shown = longName.GetText().Str();
    EXPECT_TRUE(shown.starts_with("Haldane") && shown.ends_with("...")) << shown;
    cText::Get().SelectFont(longName.GetFont().Str());
    EXPECT_LE(cText::Get().GetTextWidth(shown), longName.GetArea().GetRect().width) << shown;

    cGuiHelper::Get().RequestScreen(SCREEN_STARMAP);
    m_Star.Play(2);
    EXPECT_FALSE(cVellocDriver::Control<cVellocText>("EmpireInfo/HeadName1").m_bVisible);
}

// In a network game the lines give the relation, what each side asks for, and what stands between them: the other
// side's answer, a computer that takes no part or attacks the player, or an offer that waits on the player.
TEST_F(EmpireInfoScreen, ANetworkGamesRelationLinesSayWhatEachSideAsksAndWhatWaits)
{
    cGame::Get().m_SinglePlayer = 0;
    cEmpire& red = m_Stage.Red();
    cEmpire& blue = m_Stage.Blue();
    // A real empire of a level gets its computer player, used or not.
    Testing::WriteFile("level.inf", "[Blue] { Money = 0 IsRealEmpire = 1 Race = \"human\" Color = 0, 0, 255 }");
    blue.ReadInstanceParameters(*cInfAnalyzer("level.inf").GetRootSection().GetSection("Blue"));
    cAIEmpire* computer = blue.GetAIEmpire();
    ASSERT_NE(computer, nullptr);
    const bool computersOff = std::exchange(cGameDataHolder::Get().m_AIControllOff, false);
    struct sCase
    {
        int m_Relation;
        int m_Asked;
        int m_Answer;
        int m_BlueState;
        bool m_Diplomatic;
        bool m_AttacksRed;
        const char* m_Last; ///< The closing line, or "" for none.
        bool m_Led = true;  ///< The computer leads its empire.
    };
    const sCase cases[] = {
        {RELATION_WAR, RELATION_NEUTRAL, RELATION_WAR, EMPIRE_STATE_HUMAN, false, false, "#iC_EMP_33#"},
        {RELATION_WAR, RELATION_ALLIANCE, RELATION_ALLIANCE, EMPIRE_STATE_HUMAN, false, false, "#iC_EMP_37#"},
        {RELATION_WAR, RELATION_NEUTRAL, RELATION_WAR, EMPIRE_STATE_COMPUTER, false, false, "#iC_EMP_34#"},
        {RELATION_WAR, RELATION_NEUTRAL, RELATION_WAR, EMPIRE_STATE_COMPUTER, true, true, "#iC_EMP_39#"},
        {RELATION_WAR, RELATION_NEUTRAL, RELATION_WAR, EMPIRE_STATE_COMPUTER, true, false, "#iC_EMP_33#"},
        {RELATION_WAR, RELATION_NEUTRAL, RELATION_WAR, EMPIRE_STATE_COMPUTER, true, false, "#iC_EMP_34#", false},
        {RELATION_NEUTRAL, RELATION_NEUTRAL, RELATION_ALLIANCE, EMPIRE_STATE_HUMAN, false, false, "#iC_EMP_38#"},
        {RELATION_NEUTRAL, RELATION_WAR, RELATION_NEUTRAL, EMPIRE_STATE_HUMAN, false, false, ""},
        {RELATION_ALLIANCE, RELATION_ALLIANCE, RELATION_ALLIANCE, EMPIRE_STATE_COMPUTER, false, false, ""},
    };
    for (const sCase& test : cases)
    {
        red.StoreRelation(blue.m_EmpireID, test.m_Relation);
        blue.StoreRelation(red.m_EmpireID, test.m_Relation);
        red.m_EmpireRelationWantedArray[static_cast<size_t>(blue.m_EmpireID)] = test.m_Asked;
        blue.m_EmpireRelationWantedArray[static_cast<size_t>(red.m_EmpireID)] = test.m_Answer;
        blue.m_EmpireState = test.m_BlueState;
        computer->m_EnableDiplomatic = test.m_Diplomatic;
        blue.m_AIControlOn = test.m_Led;
        computer->m_KillEmpire = test.m_AttacksRed ? &red : nullptr;
        const std::string lines = Screen().BuildRelationText(red, blue).Str();
        const std::string expected = std::string("#cvkek##iC_EMP_30#: #cwhite##iC_EMP_2") +
                                     char('7' + test.m_Relation) + "##b##cvkek##iC_EMP_31#: #cwhite##iC_EMP_2" +
                                     char('7' + test.m_Asked) + "##b##cvkek##iC_EMP_32#: #cwhite##iC_EMP_2" +
                                     char('7' + test.m_Answer) + "##b#" + (*test.m_Last ? "#b#" : "") + test.m_Last;
        EXPECT_EQ(lines, expected) << "relation " << test.m_Relation << ", asked " << test.m_Asked << ", answer "
                                   << test.m_Answer << ", state " << test.m_BlueState;
    }
    cGameDataHolder::Get().m_AIControllOff = computersOff;
    cGame::Get().m_SinglePlayer = 1;
}

// In a network game each relation button asks for its relation towards the empire shown, as a game command from the
// player's empire, and starts the count that folds the buttons; a level that disables diplomacy sends nothing.
TEST_F(EmpireInfoScreen, TheRelationButtonsOfANetworkGameAskForWarNeutralityAndAlliance)
{
    cGame::Get().m_SinglePlayer = 0;
    Open();
    Screen().m_ShownEmpireID = m_Stage.Blue().GetID();
    GrowRelationButtons();
    ASSERT_TRUE(cVellocDriver::Control<cVellocControl>("EmpireInfo/BekeGomb").m_bVisible);
    std::string sent;
    cMPApi::Get().m_SendObserver = [&sent](const cGameMessage& message) {
        if (const auto* diplomacy = const_cast<cGameMessage&>(message).As<cDiplomacyMessage>())
            sent += CStringFormat("%s to %s: %d; ", FindProductByID<cEmpire>(diplomacy->m_Empire)->m_Name,
                                  FindProductByID<cEmpire>(diplomacy->m_Other)->m_Name, diplomacy->m_Relation)
                        .Str();
    };
    for (const char* button : {"EmpireInfo/BekeGomb", "EmpireInfo/SemlegesGomb", "EmpireInfo/HaboruGomb"})
    {
        Screen().m_bPressCounting = false;
        m_Driver.Click(button);
        EXPECT_TRUE(Screen().m_bPressCounting) << button;
        EXPECT_LE(Screen().m_PressFrames, 1) << button << ": counted from the press";
    }
    EXPECT_EQ(sent, "Red to Blue: 0; Red to Blue: 1; Red to Blue: 2; ");

    sent.clear();
    m_Stage.GetWorld().m_DiplomacyDisabled = true;
    Screen().m_bPressCounting = false;
    m_Driver.Click("EmpireInfo/HaboruGomb");
    EXPECT_EQ(sent, "");
    EXPECT_FALSE(Screen().m_bPressCounting);
    cGame::Get().m_SinglePlayer = 1;
}
