#include "game/MultiPlayer/Commands/CommandSender.h"

#include "COMMON/Factory/Factory.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Sound/SoundServer.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Space/Planet.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/EconomyCommands.h"
#include "game/MultiPlayer/Commands/GameControlMessages.h"
#include "game/MultiPlayer/Commands/HeroCommands.h"
#include "game/MultiPlayer/Players.h"
#include "tests/COMMON/Network/Support/SimulatedGame.h"
#include "tests/COMMON/Sound/Support/SoundStudio.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/SpaceWorld.h"

#include <gmock/gmock.h>

namespace
{
/// A host in seat 0 and a client in seat 1, each leading its empire, and an invention of the client's empire.
class CommandSender : public testing::Test
{
protected:
    CommandSender()
    {
        m_Game.Gather();
        m_Game.SeatInOrder();

        m_Empires = {&m_World.AddEmpire("Empire1", EMPIRE_STATE_HUMAN),
                     &m_World.AddEmpire("Empire2", EMPIRE_STATE_HUMAN)};
        m_Invention = &m_World.AddInvention("Cloak", *m_Empires[1], false);
        m_World.AddPlanetType("Terran", 100);
        m_World.AddSolarSystem();
        m_Planet = &m_World.AddPlanet("Home", "Terran");
        m_World.StartScenario();
        m_Planet->Colonise(m_Empires[1], 500);
    }

    ~CommandSender() override
    {
        cPlayers::Get().SetFront(nullptr);
        GameTimerServer().m_Speed = 1;
    }

    /// Runs the command as the machine of that player would, when the sender's packet comes in its frame.
    void UseOn(int machine, cGameMessage& command, Network::cClientNumber sender)
    {
        cPlayers::Get().SetFront(&m_Game[machine].m_Api);
        command.Use(sender);
    }

    Testing::cSpaceWorld m_World;
    cSimulatedGame m_Game{2};
    std::vector<cEmpire*> m_Empires;
    cInvention* m_Invention = nullptr;
    cPlanet* m_Planet = nullptr;
};
} // namespace

TEST_F(CommandSender, PlayerLeadsTheEmpireOfItsSeatAndTheHostAlsoTheComputers)
{
    for (int machine = 0; machine < 2; ++machine)
    {
        cPlayers::Get().SetFront(&m_Game[machine].m_Api);
        const cCommandSender host(0), client(1), stranger(7), local(Network::LOCAL_SENDER);
        EXPECT_TRUE(host.IsHost() && !client.IsHost() && !stranger.IsHost() && local.IsHost());
        EXPECT_EQ(host.GetEmpire(), m_Empires[0]);
        EXPECT_EQ(client.GetEmpire(), m_Empires[1]);
        EXPECT_TRUE(client.Leads(m_Empires[1]) && !client.Leads(m_Empires[0]));
        EXPECT_FALSE(host.Leads(m_Empires[1]) || stranger.Leads(m_Empires[1]));
        EXPECT_TRUE(local.Leads(m_Empires[1]) && local.MayOrder(m_Invention));
        EXPECT_TRUE(client.MayOrder(m_Invention) && !host.MayOrder(m_Invention));
        EXPECT_TRUE(client.IsClient(1) && !client.IsClient(0) && !stranger.IsClient(7 + 256));

        m_Empires[1]->SetEmpireState(EMPIRE_STATE_COMPUTER);
        EXPECT_TRUE(host.MayOrder(m_Invention));
        EXPECT_FALSE(client.Leads(m_Empires[0]));
        m_Empires[1]->SetEmpireState(EMPIRE_STATE_HUMAN);
    }
}

TEST_F(CommandSender, CommandsOfAnotherEmpireAndGameControlOfAClientAreRefusedOnEveryMachine)
{
    cDiplomatMissionInvention choice(m_Empires[1], "Cloak");
    cPlanetSetTaxMessage tax(m_Planet, 40);
    cSetGameSpeed speed(2);
    const int formerTax = m_Planet->m_Tax;
    for (int machine = 0; machine < 2; ++machine)
    {
        UseOn(machine, choice, 0);
        EXPECT_EQ(m_Empires[1]->m_DiplomatInvention, nullptr);
        UseOn(machine, tax, 0);
        EXPECT_EQ(m_Planet->m_Tax, formerTax);
        UseOn(machine, speed, 1);
        EXPECT_EQ(GameTimerServer().m_Speed, 1);
    }
    ASSERT_NE(formerTax, 40);
    for (int machine = 0; machine < 2; ++machine)
    {
        UseOn(machine, tax, 1);
        EXPECT_EQ(m_Planet->m_Tax, 40);
        m_Planet->m_Tax = formerTax;
        UseOn(machine, choice, 1);
        EXPECT_EQ(m_Empires[1]->m_DiplomatInvention, m_Invention);
        m_Empires[1]->m_DiplomatInvention = nullptr;
        UseOn(machine, speed, 0);
        EXPECT_EQ(GameTimerServer().m_Speed, 2);
        GameTimerServer().m_Speed = 1;
    }
}

TEST_F(CommandSender, APlayerWhoHasLeftIsJudgedByItsLastRecordWhereItsLeavingIsKnown)
{
    m_Game[1].m_Api.CloseClient();
    ASSERT_TRUE(m_Game.RunUntil([this] { return m_Game[0].m_Api.GetNetPlayerCount() == 1; }));
    cPlanetSetTaxMessage tax(m_Planet, 40);
    ASSERT_NE(m_Planet->m_Tax, 40);
    // Its orders from before, which the others execute while they still hold its record, are taken here too.
    UseOn(0, tax, 1);
    EXPECT_EQ(m_Planet->m_Tax, 40);
    const cCommandSender departed(1), stranger(2);
    EXPECT_EQ(departed.GetEmpire(), m_Empires[1]);
    EXPECT_FALSE(departed.IsHost() || stranger.Leads(m_Empires[1]));
}

TEST_F(CommandSender, APauseTogglesEveryMachine)
{
    cGame::Get().m_SinglePlayer = 0;
    cNetPause pause;
    ASSERT_FALSE(cGame::Get().m_MenuPaused);
    for (const bool paused : {true, false})
    {
        UseOn(paused ? 0 : 1, pause, 1);
        EXPECT_EQ(cGame::Get().m_MenuPaused, paused);
    }
}

TEST_F(CommandSender, AForcedWinComesOnlyFromTheHostAndNeverInANetworkGameOfAllAgainstAll)
{
    cGame::Get().m_SinglePlayer = 0;
    cWorld& world = m_World.GetWorld();
    cForceWin win;
    world.m_GameMode = cWorld::GAME_MODE_MULTI;
    UseOn(0, win, 0);
    EXPECT_TRUE(NullGameUI().GetResults().empty()) << "every machine would announce its own win";

    world.m_GameMode = cWorld::GAME_MODE_CAMPAIGN;
    UseOn(1, win, 1);
    EXPECT_TRUE(NullGameUI().GetResults().empty()) << "a client may not end the level";
    UseOn(1, win, 0);
    ASSERT_EQ(NullGameUI().GetResults().size(), 1u);
    EXPECT_EQ(NullGameUI().GetResults()[0].m_Text, "COMMON_TESTWIN");
}

TEST_F(CommandSender, ChatToTheAlliesOfAnEmpireThatIsMissingReachesNobody)
{
    struct cChatLines : cNullGameUI
    {
        cChatLines() { SetGameUI(this); }
        ~cChatLines() override { SetGameUI(nullptr); }
        void AddChatLine(const CString&, const CString&, int) override { ++m_Lines; }
        int m_Lines = 0;
    } chat;
    m_World.GetWorld().SetOwnEmpire(m_Empires[0]);
    cInGameChat(CString("Ann"), CString("Gone"), CString("hello"), cInGameChat::ALLIES).Use(Network::LOCAL_SENDER);
    EXPECT_EQ(chat.m_Lines, 0);
    cInGameChat(CString("Ann"), CString("Gone"), CString("hello"), cInGameChat::EVERYONE).Use(Network::LOCAL_SENDER);
    EXPECT_EQ(chat.m_Lines, 1);
}

TEST_F(CommandSender, AnEmpireHandedToTheComputerSaysWhyItsPlayerWentAsTheHostKnowsIt)
{
    struct cLines : cNullGameUI
    {
        cLines() { SetGameUI(this); }
        ~cLines() override { SetGameUI(nullptr); }
        void AddSystemMessage(const CString& text, uint32_t, const CString&) override { m_Lines.push_back(text); }
        std::vector<CString> m_Lines;
    } ui;
    using Network::Events::eDeparture;
    const struct
    {
        int m_Departure;
        const char* m_Reason;
    } cases[] = {
        {static_cast<int>(eDeparture::Lost), "#iMP_EXIT_LOST#"},       // killed, or its connection failed
        {static_cast<int>(eDeparture::Left), "#iMP_EXIT2#"},           // it said that it leaves
        {static_cast<int>(eDeparture::Removed), "#iMP_EXIT_REMOVED#"}, // the host kicked it
        {static_cast<int>(eDeparture::Unknown), "#iMP_EXIT_GONE#"},
        {200, "#iMP_EXIT_GONE#"}, // of a newer program, or forged
    };
    for (const auto& test : cases)
    {
        cSetAIControlled handOver(m_Empires[1]->GetStringID());
        handOver.m_Departure = test.m_Departure;
        for (int machine : {0, 1})
        {
            ui.m_Lines.clear();
            UseOn(machine, handOver, 0);
            EXPECT_THAT(ui.m_Lines, testing::ElementsAre("#iMP_EXIT1# " + m_Empires[1]->GetName() + test.m_Reason))
                << test.m_Departure << " on machine " << machine;
        }
    }
}

TEST_F(CommandSender, AWishedRelationIsWarNeutralityOrAllianceTowardsAnotherEmpire)
{
    cEmpire& asking = *m_Empires[1];
    cEmpire& other = *m_Empires[0];
    struct sCase
    {
        cEmpire* m_Towards;
        int m_Relation;
        bool m_Taken;
    };
    const sCase cases[] = {
        {&other, -1, false}, {&other, 0, true}, {&other, 2, true}, {&other, 3, false}, {&asking, 0, false}};
    for (const sCase& test : cases)
    {
        const int before = asking.GetWantedRelation(*test.m_Towards);
        cDiplomacyMessage wish(&asking, test.m_Towards, test.m_Relation);
        UseOn(1, wish, 1);
        EXPECT_EQ(asking.GetWantedRelation(*test.m_Towards), test.m_Taken ? test.m_Relation : before)
            << test.m_Relation << (test.m_Towards == &asking ? " towards itself" : "");
    }
    cDiplomacyMessage foreign(&asking, &other, 1);
    UseOn(1, foreign, 0);
    EXPECT_EQ(asking.GetWantedRelation(other), 2) << "the host does not lead the client's empire";
}

TEST_F(CommandSender, AHeroIsSentOnlyToAPostOfItsOwnEmpire)
{
    // A foreign post would take the hero slot of another empire's planet or group, which its owner could not fill.
    auto* hero = KindCast<cHero>(cFactory::Get().CreateProduct("Hero").release());
    ASSERT_NE(hero, nullptr);
    hero->FinishCreation();
    hero->m_Owner = m_Empires[1];
    hero->m_AssignMode = HERO_FREE;
    cPlanet& foreign = m_World.AddPlanet("Foreign", "Terran");
    foreign.Colonise(m_Empires[0], 500);

    for (int machine = 0; machine < 2; ++machine)
    {
        cHeroCommandMessage toForeign(hero, cHeroCommandMessage::ASSIGN_TO_PLANET, &foreign);
        UseOn(machine, toForeign, 1);
        EXPECT_EQ(foreign.GetHero(), nullptr) << machine;
        EXPECT_EQ(hero->m_AssignMode, HERO_FREE) << machine;
    }
    cHeroCommandMessage toHome(hero, cHeroCommandMessage::ASSIGN_TO_PLANET, m_Planet);
    UseOn(1, toHome, 1);
    EXPECT_EQ(m_Planet->GetHero(), hero);
    EXPECT_EQ(hero->m_AssignMode, HERO_PLANET);
    hero->DeleteSelf();
}

TEST_F(CommandSender, AProductionRedirectIsCarriedOutOnBothMachinesAndHeardOnNeither)
{
    // The sound of the order is the sending screen's; the machines that carry it out stay silent.
    Testing::cSoundStudio studio;
    constexpr double TONE = 500;
    Testing::WriteTone("redirect.wav", TONE, 0.1);
    Testing::WriteFile("inf/sounds.inf", "[English] { [PROD_REDIRECT] { File = redirect.wav } }");
    cSoundServer& sounds = cSoundServer::Get();
    sounds.LoadSounds();
    sounds.SetSituationQuery([] { return cSoundSituation{.m_HasWorld = true, .m_Language = "ENGLISH"}; });
    const auto heard = [&studio] { return Testing::LevelAt(Testing::Cut(studio.Listen(0.2).m_Left, 0, 0.1), TONE); };

    cPlanet& moon = m_World.AddPlanet("Moon", "Terran");
    for (int machine = 0; machine < 2; ++machine)
    {
        cPlanetProductionRedirectMessage redirect(m_Planet, &moon);
        UseOn(machine, redirect, 1);
        EXPECT_EQ(m_Planet->GetProductionRedirectTarget(), &moon) << machine;
    }
    EXPECT_LT(heard(), Testing::ToneLevel(80) / 10);
    sounds.PlayEffect("PROD_REDIRECT", 80);
    EXPECT_GT(heard(), Testing::ToneLevel(80) / 2) << "the sound itself is heard";
}
