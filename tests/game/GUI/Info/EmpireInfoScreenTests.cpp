#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GUI/Info/EmpireInfoScreen.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/HeroCommands.h"
#include "game/Settings/GameParameters.h"
#include "tests/COMMON/Scene/Support/ModelFiles.h"
#include "tests/Support/Sandbox.h"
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
        [Draw] { type = "Text" TwoDArea = 0, 0, 1, 1 }
        [EmpireText] { type = "LongText" TwoDArea = 207, 58, 375, 318 ScrollBar = "ScrollBar" }
        [ScrollBar] { type = "ScrollBar" TwoDArea = 586, 72, 14, 290 }
        [BekeGomb] { type = "Button" TwoDArea = 636, 120, 132, 32 }
        [SemlegesGomb] { type = "Button" TwoDArea = 636, 166, 132, 32 }
        [HaboruGomb] { type = "Button" TwoDArea = 636, 212, 132, 32 }
        [BackButton] { type = "Button" TwoDArea = 30, 548, 120, 37 }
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
    red.m_MoneyCategoryArray[MONEY_RESEARCH] = 1e12f;
    red.m_ResearchCapacity = std::numeric_limits<float>::quiet_NaN();
    const std::string page = Screen().BuildPage(red).Str();
    EXPECT_NE(page.find("#iC_EMP_16#: 2147483647#"), std::string::npos) << page;
    EXPECT_NE(page.find("#iC_EMP_21#: 0#"), std::string::npos) << page;
    EXPECT_NE(page.find("#iC_EMP_19#: -2147483648#"), std::string::npos) << page;
    EXPECT_NE(page.find("#iC_EMP_25#: 4294967294#t240##iC_EMP_25#: -2147483648"), std::string::npos)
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

TEST_F(EmpireInfoScreen, ARelationButtonOfASinglePlayerGameSendsNothing)
{
    Open();
    Screen().m_ShownEmpireID = m_Stage.Blue().GetID();
    GrowRelationButtons();
    ASSERT_TRUE(cVellocDriver::Control<cVellocControl>("EmpireInfo/BekeGomb").m_bVisible);
    m_Driver.Click("EmpireInfo/BekeGomb");
    m_Star.Play(2);
    EXPECT_EQ(m_Sent, 0);
    EXPECT_FALSE(Screen().m_bPressCounting);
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
