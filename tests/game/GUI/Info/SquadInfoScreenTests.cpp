#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/Spy.h"
#include "game/EntityAssistantClasses/SpyMissionServer.h"
#include "game/GUI/Info/SquadInfoScreen.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/Save/DesyncState.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/GroupCommands.h"
#include "game/MultiPlayer/Commands/HeroCommands.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "game/Settings/GameParameters.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/GUI/Support/MessageBoxScreen.h"
#include "tests/game/GUI/Support/StarmapStage.h"

#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocToolTip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace Testing;

namespace
{
constexpr int F5 = 116;
constexpr int ENTER = 13;

/// The squad screen's controls as the game's description has them, with the star map under it and the message box
/// over it.
std::string Screens()
{
    std::string squad = R"(
    [GameViewport] { shortcut = "SquadInfo", 116 shortcut = "Escape", 27 }
    [Starmap] { [Background] { type = "Button" TwoDArea = 0, 0, 800, 600 } }
    [SquadInfo]
    {
        [Draw] { type = "Text" TwoDArea = 0, 0, 1, 1 }
        [GroupName] { type = "EditField" TwoDArea = 250, 42, 300, 22 MaxLength = 32 RetainsInputFocus = 1 }
        [InfoText] { type = "LongText" TwoDArea = 526, 244, 218, 286 ScrollBar = "ScrollBar" }
        [ScrollBar] { type = "ScrollBar" TwoDArea = 748, 258, 14, 258 }
        [HeroText] { type = "Text" TwoDArea = 44, 282, 228, 70 }
        [HeroName] { type = "Text" TwoDArea = 44, 244, 228, 34 }
        [BackButton] { type = "Button" TwoDArea = 30, 548, 120, 37 }
)";
    for (int i = 1; i <= 6; ++i)
        squad += "        [Button" + std::to_string(i) + "] { type = \"Button\" TwoDArea = " + std::to_string(i * 50) +
                 ", 400, 40, 26 }\n";
    return squad + "    }" + MessageBoxScreen();
}

/// The squad screen over a level of the group stage: two squads of the player's empire "Red", of three ships and
/// of one, and one of the enemy. Every game command that the screen sends is written down, and carried out at once,
/// as in a single-player game.
class SquadInfoScreen : public ::testing::Test
{
protected:
    SquadInfoScreen()
    {
        WriteFile("game_inf/bases/Hero.inf", "[Hero] { ClassID = 20 }");
        m_Star.m_System->StartScenario();
        m_Stage.GetWorld().SetActiveSolarSystem(0);
        m_Star.Settle();
        cAIManager::Get().Rebuild();
        m_Large.m_Name = "Vanguard";
        m_Small.m_Name = "Scout";
        cMessageScreen::Destroy();
        cMessageScreen::Get();
        cSquadInfoScreen::Get();
        cVellocDriver::Screen("GameViewport").Activate();
        cMPApi::Get().m_SendObserver = [this](const cGameMessage& message) { Record(message); };
        cGuiHelper::Get().RequestScreen(SCREEN_STARMAP);
        m_Driver.NextFrame();
    }

    ~SquadInfoScreen() override
    {
        cMPApi::Get().m_SendObserver = nullptr;
        cSquadInfoScreen::Destroy();
        cMessageScreen::Destroy();
    }

    void Record(const cGameMessage& message)
    {
        auto& copy = const_cast<cGameMessage&>(message);
        if (const auto* name = copy.As<cChangeNameMessage>())
            m_Sent += CStringFormat("name %d %s; ", name->m_Group, name->m_Name);
        else if (const auto* hero = copy.As<cHeroCommandMessage>())
        {
            const cHero* found = FindProductByID<cHero>(hero->m_Hero);
            m_Sent += CStringFormat("hero %s %d; ", found ? found->m_Name : CString("-"), hero->m_Command);
        }
        else
            m_Sent += CStringFormat("message %d; ", message.GetType());
    }

    std::string TakeSent() { return std::exchange(m_Sent, {}).Trim().Str(); }

    /// Selects the group on the star map and opens the screen by its key, then lets it slide in.
    void Open(cGroup& group)
    {
        m_Star.m_Map->ClearSelection();
        m_Star.m_Map->SelectEntity(&group, false);
        m_Driver.Press(F5);
        ASSERT_EQ(cGuiHelper::Get().m_RequestedScreen, SCREEN_SQUAD_INFO);
        // The star map leaves once its panels have slid out, which the stage's map has none of.
        m_Star.m_Map->m_Screen->Deactivate();
        m_Star.Play(30);
    }

    cSquadInfoScreen& Screen() const { return cSquadInfoScreen::Get(); }
    static std::string Text(const char* control)
    {
        return cVellocDriver::Control<cVellocText>(CString("SquadInfo/") + control).GetText().Str();
    }
    static cVellocEditField& NameField() { return cVellocDriver::Control<cVellocEditField>("SquadInfo/GroupName"); }

    cHero& MakeHero(const char* name, int mode)
    {
        auto* hero = KindCast<cHero>(cFactory::Get().CreateProduct("Hero").release());
        hero->m_Name = name;
        hero->SetOwner(&m_Stage.Red());
        hero->m_AssignMode = mode;
        return *hero;
    }

    /// How many callbacks the screen has on the channel of the server.
    static long Callbacks(const cTimerServer& server, int channel)
    {
        const std::vector<const cRoot*> order = server.GetChannelOrder(channel);
        return std::ranges::count(order, static_cast<const cRoot*>(&cSquadInfoScreen::Get()));
    }

    cStarmapStage m_Star{Screens()};
    cGroupStage& m_Stage = m_Star.m_Stage;
    cVellocDriver& m_Driver = m_Star;
    cGroup& m_Large = m_Stage.MakeGroup(m_Stage.Red(), {0, 0, 0}, 3);
    cGroup& m_Small = m_Stage.MakeGroup(m_Stage.Red(), {3000, 0, 0}, 1);
    cGroup& m_Enemy = m_Stage.MakeGroup(m_Stage.Blue(), {-3000, 0, 0}, 2);
    CString m_Sent;
};
} // namespace

TEST_F(SquadInfoScreen, TheKeyOpensTheSelectedSquadWhosePageAndNameShowAndTheButtonsPageThroughTheSquads)
{
    Open(m_Large);
    ASSERT_TRUE(Screen().IsActive());
    EXPECT_EQ(Screen().GetShownGroup(), &m_Large);
    const std::string page = Text("InfoText");
    EXPECT_NE(page.find("-- Vanguard --"), std::string::npos) << page;
    EXPECT_EQ(m_Star.m_Map->m_SquadInfoText, CString("Vanguard"));
    EXPECT_EQ(NameField().GetText(), m_Large.GetTranslatedClassAndName());
    EXPECT_TRUE(cVellocDriver::Control<cVellocText>("SquadInfo/InfoText").m_bVisible);

    m_Driver.Click("SquadInfo/Button6");
    m_Star.Play(2);
    EXPECT_EQ(Screen().GetShownGroup(), &m_Small) << "the enemy's squad is not listed";
    m_Driver.Click("SquadInfo/Button6");
    m_Star.Play(2);
    EXPECT_EQ(Screen().GetShownGroup(), &m_Large) << "from the last to the first";
    m_Driver.Click("SquadInfo/Button5");
    m_Star.Play(2);
    EXPECT_EQ(Screen().GetShownGroup(), &m_Small) << "from the first to the last";

    m_Driver.Click("SquadInfo/BackButton");
    m_Star.Play(60);
    EXPECT_FALSE(Screen().IsActive());
    EXPECT_TRUE(m_Star.m_Map->IsActive());
}

TEST_F(SquadInfoScreen, AnImmediateSwitchLeavesNoCallbackAndAReopeningRegistersOneOfEach)
{
    for (int visit = 0; visit < 2; ++visit)
    {
        Open(m_Large);
        ASSERT_TRUE(Screen().IsActive());
        EXPECT_EQ(Callbacks(AnimTimerServer(), CHANNEL_ANIM_60HZ), 1);
        EXPECT_EQ(Callbacks(AnimTimerServer(), CHANNEL_ANIM_5HZ), 1);
        EXPECT_EQ(Callbacks(GameTimerServer(), CHANNEL_EVERY_FRAME), 1);
        cGuiHelper::Get().RequestScreen(SCREEN_STARMAP);
        m_Star.Play(2);
        EXPECT_FALSE(Screen().IsActive());
        EXPECT_EQ(Callbacks(AnimTimerServer(), CHANNEL_ANIM_60HZ), 0);
        EXPECT_EQ(Callbacks(AnimTimerServer(), CHANNEL_ANIM_5HZ), 0);
        EXPECT_EQ(Callbacks(GameTimerServer(), CHANNEL_EVERY_FRAME), 0);
    }
}

TEST_F(SquadInfoScreen, TheCameraGlidesOntoTheShownSquadAndThenStandsOnEverySquadShown)
{
    cCameraEntity& camera = m_Star.Camera();
    const tVec3<float> start = camera.m_Pos;
    const tVec3<float> centre = m_Small.GetCenterPosition();
    ASSERT_GT(Distance(start, centre), 100.0f);
    Open(m_Small);
    ASSERT_EQ(Screen().GetShownGroup(), &m_Small);
    const float halfway = Distance(camera.m_Pos, centre);
    EXPECT_GT(halfway, 0.0f) << "a glide, not a jump";
    EXPECT_LT(halfway, Distance(start, centre));
    m_Star.Play(300);
    EXPECT_LT(Distance(camera.m_Pos, centre), 0.01f);
    EXPECT_FALSE(camera.m_PosTargetFlag);

    // The glide has run its course: another squad has the camera on its centre at the next step.
    m_Driver.Click("SquadInfo/Button6");
    m_Star.Play(1);
    ASSERT_EQ(Screen().GetShownGroup(), &m_Large);
    EXPECT_LT(Distance(camera.m_Pos, m_Large.GetCenterPosition()), 0.01f);
}

TEST_F(SquadInfoScreen, ADestroyedSquadIsShownNoLongerAndWithoutSquadsTheStarMapReturns)
{
    Open(m_Large);
    ASSERT_EQ(Screen().GetShownGroup(), &m_Large);
    cGroup::KillAllShips(m_Large, false, nullptr);
    m_Star.Play(5);
    ASSERT_TRUE(Screen().IsActive());
    EXPECT_EQ(Screen().GetShownGroup(), &m_Small);
    EXPECT_NE(Text("InfoText").find("-- Scout --"), std::string::npos);

    cGroup::KillAllShips(m_Small, false, nullptr);
    m_Star.Play(5);
    EXPECT_FALSE(Screen().IsActive());
    EXPECT_TRUE(m_Star.m_Map->IsActive()) << "the star map is shown, not the squad screen over it";
}

TEST_F(SquadInfoScreen, FocusingTheNameChangesNoStateAndEnterSendsOneRenaming)
{
    cLanguageServer::Get().ReadTexts("[SQUAD_NAME][Lancers]");
    m_Large.m_Name = "#iSQUAD_NAME#";
    Open(m_Large);
    EXPECT_EQ(NameField().GetText(), m_Large.GetTranslatedClassPrefix() + "Lancers")
        << "the field shows what it holds as it stands, so it holds the name in words";
    const uint64_t before = cDesyncState::Hash(cDesyncState::Build());
    m_Driver.Click("SquadInfo/GroupName");
    EXPECT_EQ(NameField().GetText(), CString("Lancers")) << "the field shows the name in words";
    m_Driver.Click({400, 580});
    EXPECT_EQ(NameField().GetText(), m_Large.GetTranslatedClassPrefix() + "Lancers");
    EXPECT_EQ(m_Large.m_Name, CString("#iSQUAD_NAME#"));
    EXPECT_EQ(cDesyncState::Hash(cDesyncState::Build()), before);
    EXPECT_EQ(TakeSent(), "");

    m_Driver.Click("SquadInfo/GroupName");
    m_Driver.Type(" II");
    m_Driver.Press(ENTER);
    EXPECT_EQ(TakeSent(), "name " + std::to_string(m_Large.GetID()) + " Lancers II;");
}

TEST_F(SquadInfoScreen, ANameWithMarksIsEditedAsTypedAndFitsTheFieldAgain)
{
    // As a renaming keeps it: "#" as a character that starts no markup.
    const std::string typed = "#1 Lancers of the Outer Reach ##";
    ASSERT_EQ(typed.size(), 32u) << "as long as the field takes";
    m_Large.m_Name = LiteralText(typed);
    Open(m_Large);
    m_Driver.Click("SquadInfo/GroupName");
    EXPECT_EQ(NameField().GetText(), CString(typed)) << "the field holds the name as it was typed";
    m_Driver.Press(ENTER);
    EXPECT_EQ(TakeSent(), "name " + std::to_string(m_Large.GetID()) + " " + typed + ";")
        << "a name that the field held once it holds again";
    m_Driver.Click({400, 580});
    EXPECT_EQ(NameField().GetText(), m_Large.GetTranslatedClassPrefix() + LiteralText(typed))
        << "shown as typed once the edit is over";
}

TEST_F(SquadInfoScreen, TheNameOfASquadThatTheLevelNamedTakesNoEditAndItsTipSaysWhy)
{
    m_Large.m_Renamable = false;
    Open(m_Large);
    const CString shown = m_Large.GetTranslatedClassAndName();
    m_Driver.Click("SquadInfo/GroupName");
    EXPECT_EQ(cVelloc::Get()->GetFocus(), nullptr) << "no caret where no key is taken";
    // The tip holds its text as set until it is first drawn, and translated after.
    const auto tipSays = [this](const char* text) {
        const CString& tip = NameField().GetToolTip().GetText();
        return tip == text || tip == cLanguageServer::Get().Translate(text);
    };
    EXPECT_TRUE(tipSays("#iC_SQUAD_40#"));
    m_Driver.Type(" II");
    m_Driver.NextFrame();
    EXPECT_EQ(NameField().GetText(), shown);
    m_Driver.Press(ENTER);
    EXPECT_EQ(TakeSent(), "");
    EXPECT_EQ(NameField().GetText(), shown);

    // A squad that may be renamed takes the caret, and its tip says how.
    m_Large.m_Renamable = true;
    m_Driver.NextFrame();
    m_Driver.Click("SquadInfo/GroupName");
    EXPECT_EQ(cVelloc::Get()->GetFocus(), &NameField());
    EXPECT_TRUE(tipSays("#iC_SQUAD_39#"));
}

TEST_F(SquadInfoScreen, EscapeLeavesForTheStarMapAlsoWhileTheNameIsBeingEditedAndDropsTheEdit)
{
    for (const bool editing : {false, true})
    {
        SCOPED_TRACE(editing ? "editing the name" : "not editing");
        Open(m_Large);
        const CString shown = m_Large.GetTranslatedClassPrefix() + m_Large.m_Name;
        if (editing)
        {
            m_Driver.Click("SquadInfo/GroupName");
            m_Driver.Type(" II");
        }
        cGuiHelper::Get().m_RequestedScreen = SCREEN_SQUAD_INFO;
        m_Driver.Press(KEY_ESCAPE);
        EXPECT_EQ(cGuiHelper::Get().m_RequestedScreen, SCREEN_STARMAP);
        EXPECT_EQ(NameField().GetText(), shown);
        EXPECT_EQ(TakeSent(), "");
        m_Star.Play(60);
        cGuiHelper::Get().RequestScreen(SCREEN_STARMAP);
        m_Driver.NextFrame();
    }
}

TEST_F(SquadInfoScreen, TheAssignButtonTakesTheSquadsOwnHeroOffGivesAFreeOneAndFreesOneServingElsewhereFirst)
{
    cHero& tarn = MakeHero("Tarn", HERO_FREE);
    cHero& vela = MakeHero("Vela", HERO_FREE);
    cHero& ostra = MakeHero("Ostra", HERO_FREE);
    vela.AssignToGroup(m_Large, true);
    ostra.AssignToGroup(m_Small, true);
    Open(m_Large);
    ASSERT_EQ(Screen().GetChosenHero(), &vela) << "the squad opens with its own hero chosen";

    m_Driver.Click("SquadInfo/Button1");
    EXPECT_EQ(TakeSent(), "hero Vela 0;") << "its own hero is only taken off";
    EXPECT_EQ(m_Large.m_Hero, nullptr);

    m_Driver.Click("SquadInfo/Button3");
    ASSERT_EQ(Screen().GetChosenHero(), &tarn);
    m_Driver.Click("SquadInfo/Button1");
    EXPECT_EQ(TakeSent(), "hero Tarn 2;");
    EXPECT_EQ(m_Large.m_Hero, &tarn);

    m_Driver.Click("SquadInfo/Button3");
    ASSERT_EQ(Screen().GetChosenHero(), &ostra) << "from the first to the last";
    m_Driver.Click("SquadInfo/Button1");
    EXPECT_EQ(TakeSent(), "hero Tarn 0; hero Ostra 0;") << "a hero of another squad is freed, not yet assigned";
    EXPECT_EQ(m_Small.m_Hero, nullptr);
    m_Driver.Click("SquadInfo/Button1");
    EXPECT_EQ(TakeSent(), "hero Ostra 2;");
    EXPECT_EQ(m_Large.m_Hero, &ostra);

    m_Driver.Click("SquadInfo/Button4");
    EXPECT_EQ(Screen().GetChosenHero(), &tarn) << "from the last to the first";
    for (cHero* hero : {&tarn, &vela, &ostra})
        tProductPtr<cHero>{hero}.reset();
}

TEST_F(SquadInfoScreen, OnlyAYesDismissesTheHeroAskedAboutWhileItIsListedAndNoMainHero)
{
    struct sCase
    {
        int m_Answer; ///< By the box's buttons, or 4 when the program closes it.
        bool m_Main;
        bool m_Gone; ///< Left the empire's service while the question was open.
        const char* m_Sent;
    };
    const sCase cases[] = {{cMessageScreen::RESULT_YES, false, false, "hero Tarn 3;"},
                           {cMessageScreen::RESULT_NO, false, false, ""},
                           {cMessageScreen::RESULT_NO_ANSWER, false, false, ""},
                           {cMessageScreen::RESULT_YES, true, false, ""},
                           {cMessageScreen::RESULT_YES, false, true, ""}};
    Open(m_Large);
    for (const sCase& test : cases)
    {
        cHero& hero = MakeHero("Tarn", HERO_FREE);
        const int id = hero.GetID();
        Screen().RefreshHeroList();
        ASSERT_EQ(Screen().GetChosenHero(), &hero);
        m_Driver.Click("SquadInfo/Button2");
        cMessageScreen& box = cMessageScreen::Get();
        ASSERT_TRUE(box.IsOpen());
        hero.m_MainHero = test.m_Main;
        if (test.m_Gone)
            hero.m_AssignMode = HERO_POOL;
        if (test.m_Answer == cMessageScreen::RESULT_YES)
            m_Driver.Click("Message/Button1");
        else if (test.m_Answer == cMessageScreen::RESULT_NO)
            m_Driver.Click("Message/Button2");
        else
            box.Close();
        m_Star.Play(2);
        EXPECT_EQ(TakeSent(), test.m_Sent)
            << "answer " << test.m_Answer << (test.m_Main ? ", main hero" : "") << (test.m_Gone ? ", gone" : "");
        if (cHero* kept = FindProductByID<cHero>(id))
            tProductPtr<cHero>{kept}.reset();
    }
}

// A main hero is refused without a question, and the arrows page through nothing where the empire has no hero, nor do
// Assign and Dismiss without a chosen hero: the buttons say so before they are pressed.
TEST_F(SquadInfoScreen, TheHeroButtonsTipsSayWhatTheyCannotDo)
{
    const auto tipSays = [](const char* button, const char* text) {
        return cStarmapStage::TipSays(std::string("SquadInfo/") + button, text);
    };
    Open(m_Large);
    for (const char* button : {"Button1", "Button2", "Button3", "Button4"})
        EXPECT_TRUE(tipSays(button, "#iC_SQUAD_45#")) << button << ": no hero to choose";

    cHero& hero = MakeHero("Tarn", HERO_FREE);
    for (const bool main : {true, false})
    {
        hero.m_MainHero = main;
        m_Driver.NextFrame();
        EXPECT_TRUE(tipSays("Button1", "#iC_SQUAD_46#"));
        EXPECT_TRUE(tipSays("Button2", main ? "#iC_SQUAD_42#" : "#iC_SQUAD_41#")) << (main ? "main hero" : "other");
        EXPECT_TRUE(tipSays("Button3", "#iC_SQUAD_43#"));
        EXPECT_TRUE(tipSays("Button4", "#iC_SQUAD_44#"));
    }
    m_Driver.Click("SquadInfo/Button2");
    EXPECT_TRUE(cMessageScreen::Get().IsOpen()) << "another hero is dismissed after a question";
    cMessageScreen::Get().Close();
    tProductPtr<cHero>{&hero}.reset();
}

namespace
{
std::string Mission(const char* name, int minChance, int maxChance)
{
    return std::string("[") + name + "] { TargetType = 3 SucceedXP = 20 FailedXP = 5 Time = 100 MissionTime = 0 " +
           "MinRank = 1 MaxRank = 9 MinChancePercentage = " + std::to_string(minChance) +
           " MaxChancePercentage = " + std::to_string(maxChance) + " Infinite = 0 SpecialCheck = 0 " +
           "CounterInfGet = 0 }\n";
}
} // namespace

TEST_F(SquadInfoScreen, ASpysPageListsItsMissionsWithTheirChancesAndTheRunningOnesProgress)
{
    WriteFile("game_inf/SpyMissions.inf", Mission("COUNTER_INTELLIGENCE", 0, 0) + Mission("STEAL_MONEY", 20, 60));
    cGameParameters::Get().SpyMaximumChancePercentage = 90;
    cGroup& agents = m_Stage.MakeGroup(m_Stage.Red(), {0, 3000, 0}, 1, "Spy");
    agents.m_Name = "Nightjar";
    agents.m_Rank = 5;
    auto& spy = *KindCast<cSpy>(agents.GetShip(0));

    const std::string idle = Screen().BuildPage(agents).Str();
    EXPECT_EQ(idle.rfind("Agent Nightjar #b##iC_SQUAD_04#: 5", 0), 0u) << idle;
    EXPECT_EQ(idle.find("#iC_SQUAD_01#"), std::string::npos) << "no mission runs: " << idle;
    EXPECT_NE(idle.find("#iC_ENTITY_58#: N/A#b#"), std::string::npos) << idle;
    EXPECT_NE(idle.find("#iC_ENTITY_47#: 40%#b#"), std::string::npos) << "halfway between the ranks: " << idle;
    EXPECT_EQ(idle.find("#iC_ENTITY_52#"), std::string::npos) << "a mission that the table lacks: " << idle;

    spy.m_CurrentMission = cSpyMissionServer::Get().FindMission("STEAL_MONEY");
    spy.m_RemainingTime = 25;
    for (const auto& [status, progress] : {std::pair{cSpy::MISSION_RUNNING, "75%"}, {cSpy::MISSION_RECOVERING, "0%"}})
    {
        spy.m_MissionStatus = status;
        const std::string running = Screen().BuildPage(agents).Str();
        EXPECT_NE(running.find(std::string("#b##iC_SQUAD_01#: STEAL_MONEY#b##iC_SQUAD_02#: ") + progress),
                  std::string::npos)
            << running;
    }
    spy.m_CurrentMission = nullptr;
    spy.m_MissionStatus = cSpy::MISSION_IDLE;
}

TEST_F(SquadInfoScreen, AWeaponsEntryShowsItsMissAndCounterMeasureFactorsAsTheFiringDataKeepsThem)
{
    cGroup& gunships = m_Stage.MakeGroup(m_Stage.Red(), {0, -3000, 0}, 2, "Gunship");
    const auto& pods = gunships.GetFirstShip()->GetPods();
    const auto found = std::ranges::find_if(pods, [](const auto& pod) { return KindCast<cWeaponPod>(pod.get()); });
    ASSERT_NE(found, pods.end());
    cShotParameters& shot = KindCast<cWeaponPod>(found->get())->m_ShotParameters;
    shot.m_Unset = false;
    shot.m_WeaponClass = 0;
    shot.m_Damage = 12;
    shot.m_ReloadTime = 1.5f;
    shot.m_Kill = 0;
    shot.m_MissChance = 0.25f;
    shot.m_ECMResistance = 0.4f;
    shot.m_Range = 800;

    const std::string page = Screen().BuildPage(gunships).Str();
    for (const char* line : {"#iC_SQUAD_23##cwhite#: #iC_SQUAD_20#", "#iC_SQUAD_24#: 12.0 #iNEW_C_SQUAD_38##b#",
                             "#iC_SQUAD_25#: 1.5 #iC_SQUAD_08##b#", "#iC_SQUAD_27#: 25 %#b#", "#iC_SQUAD_29#: 800#b#",
                             "#iC_SQUAD_32#: 40%#b#"})
        EXPECT_NE(page.find(line), std::string::npos) << line << " in " << page;
    EXPECT_EQ(page.find("#iC_SQUAD_26#"), std::string::npos) << "a kill value of 0 is not shown";

    shot.m_Unset = true;
    EXPECT_EQ(Screen().BuildPage(gunships).Str().find("#iC_SQUAD_23#"), std::string::npos)
        << "a weapon without its firing data has no entry";
}
