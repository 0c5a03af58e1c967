#include "COMMON/Factory/Products.h"
#include "COMMON/Platform/Window/KeyCodes.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/Entities/Ships/Group.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/ScreensGameUI.h"
#include "game/GUI/Transfer/TransferScreen.h"
#include "game/GameLogic/Campaign/GroupHolder.h"
#include "game/GameLogic/Campaign/HeroHolder.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Simulation.h"
#include "game/GameLogic/World.h"
#include "tests/COMMON/Velloc/Support/VellocTest.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/GUI/Support/StarterInterface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using ::testing::ElementsAre;

namespace
{
/// The transfer screen's controls as the game's layout places them: the two halves of the room under the texts.
constexpr const char* LAYOUT = R"(
    [Transfer]
    {
        shortcut = "ChatScreen", 13
        [Scene] { type = "Scene" TwoDArea = 0, 0, 800, 600 }
        [Draw] { type = "Text" TwoDArea = 0, 0, 1, 1 }
        [SquadsButton] { type = "Button" TwoDArea = 10, 60, 380, 430 }
        [HeroesButton] { type = "Button" TwoDArea = 410, 60, 380, 430 }
        [InfoText] { type = "Text" TwoDArea = 270, 400, 260, 80 Visible = 0 }
        [SelectedSquads] { type = "Text" TwoDArea = 172, 502, 30, 18 Visible = 0 }
        [MaxSquads] { type = "Text" TwoDArea = 226, 502, 30, 18 Visible = 0 }
        [SelectedHeroes] { type = "Text" TwoDArea = 172, 524, 30, 18 Visible = 0 }
        [MaxHeroes] { type = "Text" TwoDArea = 226, 524, 30, 18 Visible = 0 }
        [FileName]
        {
            type = "EditField" TwoDArea = 290, 524, 300, 18 MaxLength = 60 Visible = 0
            ValidChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -_+(),!."
        }
        [Accept] { type = "Button" TwoDArea = 620, 508, 140, 36 Visible = 0 }
    }
    [Chat] { [Line] { type = "Text" TwoDArea = 0, 0, 10, 10 } })";

/// The transfer after a won mission of the test campaign: three carried squads of corvettes, the main hero and two
/// others; two squads and one hero may go on to TestCampaignTwo. The screen is open, over its room.
class TransferScreen : public cVellocTest
{
protected:
    TransferScreen()
    {
        Screen("Transfer").Deactivate();
        Screen("Chat").Deactivate();
        StartSimulation();
        fs::remove_all("Save");
        fs::create_directories("Save/CampaignSave");
        cGameDataHolder& holder = cGameDataHolder::Get();
        holder.m_NextLevelName = "TestCampaignTwo";
        holder.m_TransferSquadsNr = 2;
        holder.m_TransferHeroesNr = 1;
        AddSquad("Vanguard", 3);
        AddSquad("Picket", 1);
        AddSquad("Reserve", 2);
        AddHero("Admiral", true, 0, "");
        AddHero("Scout", false, 1, "");
        AddHero("Envoy", false, 3, "");
        holder.m_TransferShown = true;
        Screen("Transfer").Activate();
        NextFrame(40);
    }

    ~TransferScreen() override
    {
        if (cGame* game = cGame::GetIfExists())
            game->CloseWorld();
    }

    static void AddSquad(const char* id, int ships)
    {
        auto record = std::make_unique<cGameDataHolder::cGroupHolder>();
        record->m_StringID = id;
        record->m_Name = id;
        record->m_Title = CString("Corvette - ") + id;
        record->m_ShipType = "Corvette";
        record->m_OwnerStringID = "Blue";
        record->m_ShipCount = ships;
        record->m_Rank = ships + 4;
        cGameDataHolder::Get().m_CarriedGroups.push_back(std::move(record));
    }

    static cGameDataHolder::cHeroHolder& AddHero(const char* id, bool main, int face, const char* head)
    {
        auto record = std::make_unique<cGameDataHolder::cHeroHolder>();
        record->m_StringID = id;
        record->m_Name = id;
        record->m_MainHero = main;
        record->m_FaceType = face;
        record->m_Head = head;
        record->m_InfoText = CString(id) + " leads";
        return *cGameDataHolder::Get().m_CarriedHeroes.emplace_back(std::move(record));
    }

    /// Where the model stands on the virtual screen.
    tVec2<int> Spot(cModel& model) const
    {
        const tVec4 point = model.ProjectToScreen(*m_Screen.m_Screen->m_Scene);
        return {static_cast<int>(point.x), static_cast<int>(point.y)};
    }

    static std::string Text(const char* control) { return Control<cVellocText>(control).GetText().Str(); }
    static bool Shown(const char* control) { return Control(control).m_bVisible; }
    static cGameDataHolder& Holder() { return cGameDataHolder::Get(); }

    bool Prepare()
    {
        Testing::UseStarterContentWithOwnInterface();
        Load(LAYOUT);
        return true;
    }

    bool m_Prepared = Prepare();
    cTransferScreen& m_Screen = cTransferScreen::Get();
};
} // namespace

TEST_F(TransferScreen, TheRoomShowsEverySquadAndEveryHeroButTheMainOneOverItsOwnLevel)
{
    ASSERT_TRUE(m_Screen.IsActive());
    EXPECT_TRUE(m_Screen.m_bOpened);
    EXPECT_EQ(cWorld::Get().m_ScenarioFileName, CString(cTransferScreen::ROOM_LEVEL));
    EXPECT_FALSE(cGame::Get().m_LevelInPlay) << "nobody wins the room";
    EXPECT_TRUE(m_Screen.m_CheckMark) << "the tick that marks the chosen";
    ASSERT_EQ(m_Screen.m_Squads.size(), 3U);
    ASSERT_EQ(m_Screen.m_Heroes.size(), 2U);
    EXPECT_EQ(m_Screen.m_Heroes[0].m_Record->m_Name, CString("Scout"));
    for (const auto& squad : m_Screen.m_Squads)
        EXPECT_TRUE(squad.m_Model) << squad.m_Record->m_Name;
    for (const auto& hero : m_Screen.m_Heroes)
        EXPECT_TRUE(hero.m_Model) << hero.m_Record->m_Name;
    EXPECT_EQ(Control<cVellocEditField>("FileName").GetText(), CString("TestCampaignTwo 001.cdat"));
    EXPECT_EQ(Text("MaxSquads"), "2");
    EXPECT_EQ(Text("SelectedHeroes"), "0");
    EXPECT_FALSE(Shown("Accept")) << "no quota is met";
}

TEST_F(TransferScreen, AClickChoosesTheSquadOrHeroUnderTheMouseWithinTheLimitsAndAcceptComesOnceTheyAreMet)
{
    const auto clickSquad = [this](int index) {
        Click(Spot(*m_Screen.m_Squads[static_cast<size_t>(index)].m_Model));
        NextFrame();
    };
    const auto selected = [](int index) { return Holder().m_CarriedGroups[static_cast<size_t>(index)]->m_Selected; };

    Move(Spot(*m_Screen.m_Squads[1].m_Model));
    NextFrame();
    EXPECT_EQ(Text("InfoText"), "Corvette - Picket#b##iC_TRA_01#: 5#b##iC_TRA_02#: 1") << "its rank and ships";

    clickSquad(0);
    clickSquad(2);
    clickSquad(1);
    EXPECT_TRUE(selected(0));
    EXPECT_FALSE(selected(1)) << "beyond the limit of two";
    EXPECT_TRUE(selected(2));
    EXPECT_EQ(Text("SelectedSquads"), "2");
    clickSquad(0);
    clickSquad(1);
    EXPECT_FALSE(selected(0)) << "a chosen squad is let go";
    EXPECT_TRUE(selected(1)) << "and another may take its place";
    EXPECT_FALSE(Shown("Accept")) << "the hero's quota is not met yet";

    Move(Spot(*m_Screen.m_Heroes[1].m_Model));
    NextFrame();
    EXPECT_EQ(Text("InfoText"), "Envoy leads") << "a hero under the mouse shows its own text";
    Click(Spot(*m_Screen.m_Heroes[1].m_Model));
    NextFrame(2);
    EXPECT_TRUE(Holder().m_CarriedHeroes[2]->m_Selected);
    EXPECT_FALSE(Holder().m_CarriedHeroes[0]->m_Selected) << "the main hero is no entry";
    EXPECT_TRUE(Shown("Accept"));

    Move({400, 20});
    NextFrame();
    EXPECT_EQ(Text("InfoText"), "") << "nothing under the mouse";
}

// The host's choice is what every machine carries on; a client's Accept would only close its own screen, over a
// room from which it could not go on before the host did.
TEST_F(TransferScreen, OnAClientOfANetworkSessionTheHostChoosesAndAcceptsAndTheClientWatches)
{
    cGame& game = cGame::Get();
    game.m_SinglePlayer = 0;
    Click(Spot(*m_Screen.m_Squads[0].m_Model));
    NextFrame();
    EXPECT_FALSE(Holder().m_CarriedGroups[0]->m_Selected);

    // The host's choices come in their frames.
    for (const size_t squad : {0, 1})
        Holder().m_CarriedGroups[squad]->m_Selected = true;
    Holder().m_CarriedHeroes[1]->m_Selected = true;
    NextFrame();
    EXPECT_FALSE(Shown("Accept"));
    game.m_SinglePlayer = 1;
    NextFrame();
    EXPECT_TRUE(Shown("Accept")) << "the same choice made here";
}

TEST_F(TransferScreen, AcceptWritesTheCampaignFileAndStartsTheNextMissionWithWhatWasChosen)
{
    m_Screen.ToggleSquad(0);
    m_Screen.ToggleSquad(2);
    m_Screen.ToggleHero(0);
    NextFrame();
    ASSERT_TRUE(Shown("Accept"));
    Click("Accept");
    NextFrame();
    EXPECT_FALSE(m_Screen.IsActive());
    EXPECT_TRUE(m_Screen.m_Squads.empty()) << "the room's models go with the screen";
    EXPECT_TRUE(fs::exists("Save/CampaignSave/TestCampaignTwo 001.cdat"));

    cGame::Get().ExitGameStateCheck();
    EXPECT_EQ(cWorld::Get().m_ScenarioFileName, CString("game_inf/Levels/TestCampaignTwo/level.inf"));
    EXPECT_FALSE(Holder().m_TransferShown);
    EXPECT_TRUE(cGameDataHolder::FindProductByStringID<cGroup>("Vanguard"));
    EXPECT_TRUE(cGameDataHolder::FindProductByStringID<cGroup>("Reserve"));
    EXPECT_FALSE(cGameDataHolder::FindProductByStringID<cGroup>("Picket")) << "left behind";
}

TEST_F(TransferScreen, ANameThatIsNoFileNameIsRefusedWithALineAndTheScreenStays)
{
    m_Screen.ToggleSquad(0);
    m_Screen.ToggleSquad(2);
    m_Screen.ToggleHero(0);
    NextFrame();
    auto& field = Control<cVellocEditField>("FileName");
    field.SetText("../../escaped.cdat");
    cGuiHelper::Get().ClearSystemMessages();
    cScreensGameUI screens;
    SetGameUI(&screens);
    Click("Accept");
    NextFrame();
    ResetGameUI();
    EXPECT_TRUE(m_Screen.IsActive()) << "the player may mend the name";
    EXPECT_TRUE(Holder().m_TransferShown);
    EXPECT_NE(cGuiHelper::Get().m_MessageLines.back().m_Text.Find("escaped.cdat"), -1) << "the line names it";
    EXPECT_FALSE(fs::exists("escaped.cdat"));
    EXPECT_FALSE(fs::exists("Save/escaped.cdat"));

    field.SetText("Mended 001.cdat");
    Click("Accept");
    NextFrame();
    EXPECT_FALSE(m_Screen.IsActive());
    EXPECT_TRUE(fs::exists("Save/CampaignSave/Mended 001.cdat"));
}

// The field takes only the characters and the length that its parameters allow; what it does not take, it says, once
// until its text or the reason changes.
TEST_F(TransferScreen, TheNameFieldSaysWhichCharacterItDoesNotTakeAndHowLongANameMayBe)
{
    auto& field = Control<cVellocEditField>("FileName");
    field.SetText("");
    Click("FileName");
    cGuiHelper::Get().ClearSystemMessages();
    cScreensGameUI screens;
    SetGameUI(&screens);
    const auto lines = [] {
        std::vector<std::string> texts;
        for (const auto& line : cGuiHelper::Get().m_MessageLines)
            if (!line.m_Text.IsEmpty())
                texts.emplace_back(line.m_Text.Str());
        return texts;
    };

    Type("a/b\\c.cdat");
    EXPECT_EQ(field.GetText(), "abc.cdat");
    constexpr const char* HOLDS = "cannot stand in the name of a campaign file: it holds letters, digits, blanks and "
                                  "- _ + ( ) , ! .";
    EXPECT_THAT(lines(), ElementsAre(std::string("'/' ") + HOLDS, std::string("'\\' ") + HOLDS));

    cGuiHelper::Get().ClearSystemMessages();
    Type(std::string(300, 'x') + "//");
    // A key that follows a refusal is no refusal of its own.
    Press(KEY_BACKSPACE);
    ResetGameUI();
    EXPECT_EQ(field.GetText().GetLength(), 59);
    EXPECT_THAT(lines(),
                ElementsAre("The name of a campaign file holds at most 60 characters.", std::string("'/' ") + HOLDS));
}

TEST_F(TransferScreen, AnEntryWhoseModelCannotBeHadStandsWithoutOneAndAForeignHeadTakesItsFacesModel)
{
    Screen("Transfer").Deactivate();
    Holder().m_TransferShown = true;
    Holder().m_CarriedGroups[1]->m_ShipType = "NoSuchShip";
    AddHero("Stranger", false, 2, "../../inf/program.inf");
    AddHero("Lost", false, 7, "");
    Screen("Transfer").Activate();
    NextFrame(40);
    ASSERT_EQ(m_Screen.m_Squads.size(), 3U);
    EXPECT_FALSE(m_Screen.m_Squads[1].m_Model);
    EXPECT_TRUE(m_Screen.m_Squads[2].m_Model);
    ASSERT_EQ(m_Screen.m_Heroes.size(), 4U);
    EXPECT_TRUE(m_Screen.m_Heroes[2].m_Model) << "the head is refused, the face's model stands";
    EXPECT_TRUE(m_Screen.m_Heroes[3].m_Model) << "a face beyond the four takes the first";
    m_Screen.ToggleSquad(1);
    EXPECT_TRUE(Holder().m_CarriedGroups[1]->m_Selected) << "it can still be chosen";
}

TEST(TransferRoom, SquadsAndHeroesStandByTheirNumber)
{
    struct sSquadCase
    {
        int m_Index, m_Count;
        std::optional<tVec3<float>> m_Position;
        float m_Divisor;
        int m_HalfWidth;
    };
    const sSquadCase squads[] = {
        {0, 1, tVec3<float>{-102, -100, 90}, 4, 50},
        {7, 8, tVec3<float>{-102, -100, -64}, 4, 50},
        {8, 9, tVec3<float>{-86, -100, 90}, 7.5f, 25},
        {15, 16, tVec3<float>{-86, -100, -64}, 7.5f, 25},
        {11, 17, tVec3<float>{-118, -100, -61}, 8.5f, 20},
        {12, 24, tVec3<float>{-86, -100, 93}, 8.5f, 20},
        {9, 25, tVec3<float>{-123, -100, -60}, 10, 15},
        {20, 30, tVec3<float>{-82, -100, 93}, 10, 15},
        {0, 31, std::nullopt, 5, 15},
    };
    for (const sSquadCase& squad : squads)
    {
        EXPECT_EQ(cTransferScreen::SquadPosition(squad.m_Index, squad.m_Count), squad.m_Position)
            << squad.m_Index << " of " << squad.m_Count;
        EXPECT_EQ(cTransferScreen::SquadScaleDivisor(squad.m_Count), squad.m_Divisor) << squad.m_Count;
        EXPECT_EQ(cTransferScreen::SquadHitHalfWidth(squad.m_Count), squad.m_HalfWidth) << squad.m_Count;
    }

    struct sHeroCase
    {
        int m_Index, m_Count;
        tVec3<float> m_Position;
        float m_Scale;
        int m_HalfSize;
    };
    const sHeroCase heroes[] = {
        {0, 1, {86, -100, 80}, 12, 40}, {3, 8, {86, -100, -52}, 12, 40}, {4, 8, {118, -100, 80}, 12, 40},
        {7, 9, {86, -100, -69}, 5, 25}, {8, 16, {118, -100, 85}, 5, 25}, {16, 17, {150, -100, 85}, 5, 25},
    };
    for (const sHeroCase& hero : heroes)
    {
        EXPECT_EQ(cTransferScreen::HeroPosition(hero.m_Index, hero.m_Count), hero.m_Position)
            << hero.m_Index << " of " << hero.m_Count;
        EXPECT_EQ(cTransferScreen::HeroScale(hero.m_Count), hero.m_Scale) << hero.m_Count;
        EXPECT_EQ(cTransferScreen::HeroHitHalfSize(hero.m_Count), hero.m_HalfSize) << hero.m_Count;
    }

    EXPECT_EQ(cTransferScreen::FaceModel(3), CString("gfx/characters/Quellan1.bmod"));
    EXPECT_EQ(cTransferScreen::FaceModel(-1), CString("gfx/characters/Man6.bmod"));
    for (const char* head : {"../x.bmod", "a/b.bmod", "a\\b.bmod", "", ".x", "c:x.bmod", "a\x01.bmod"})
        EXPECT_FALSE(cTransferScreen::IsBareModelName(head)) << head;
    EXPECT_TRUE(cTransferScreen::IsBareModelName("Woman1.bmod"));
}
