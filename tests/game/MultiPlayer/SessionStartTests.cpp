#include "game/MultiPlayer/SessionStart.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Platform/Os/Directories.h"
#include "game/AI/AIEmpire.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "game/Entities/Space/Planet.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/Save/DesyncState.h"
#include "game/GameLogic/Save/SyncChecker.h"
#include "game/GameLogic/Simulation.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Players.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Network/Support/SimulatedGame.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/StarterContent.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <map>

namespace
{
/// The starter skirmish of two empires, Empire1 and Empire2.
constexpr const char* LEVEL = "game_inf/Levels/Crossing/level.inf";

cKp5ClientInfo Player(const char* name, int client, int empire, int team)
{
    cKp5ClientInfo player;
    player.m_szName = name;
    player.m_nClientID = client;
    player.m_nEmpire = empire;
    player.m_nTeam = team;
    return player;
}

template <class T> T& Named(const char* id)
{
    T* found = ProductsNamed<T>(id).First();
    EXPECT_TRUE(found) << id;
    return *found;
}

size_t CountOwned(const cEmpire& empire, auto kind)
{
    size_t count = 0;
    for (const cOwnedEntity& entity : AllProducts<cOwnedEntity>())
        if (entity.GetOwner() == &empire && kind(entity))
            ++count;
    return count;
}

class SessionStart : public testing::Test
{
protected:
    SessionStart()
    {
        Testing::UseStarterContent();
        StartSimulation();
        m_Settings.m_LevelFile = LEVEL;
        m_Settings.m_Host.m_bHost = true;
        m_Settings.m_Host.m_nSeed = 7;
        m_Settings.m_Players = {Player("Ann", 0, 0, 0)};
        m_Settings.m_StartingMoneyTexts = {"1000", "2500", "9000"};
        m_Settings.m_ResearchLimitTexts = {"5000", "Unlimited"};
    }

    ~SessionStart() override
    {
        if (cGame* game = cGame::GetIfExists())
            game->CloseWorld();
    }

    /// The computer leads empire 1 for the host, on that team.
    void AddComputer(int team)
    {
        m_Settings.m_Players.push_back(Player("Computer1", -1, 1, team));
        m_Settings.m_Host.m_nAIPlayerCount = 1;
        m_Settings.m_Host.m_anAIEmpire[0] = 1;
    }

    cManualClock m_Clock;
    cNullGraphics m_Graphics;
    cSessionSettings m_Settings;
};
} // namespace

TEST_F(SessionStart, AnEmpireThatNobodyPlaysLeavesTheGame)
{
    StartSession(m_Settings);
    cEmpire& own = Named<cEmpire>("empire1");
    cEmpire& left = Named<cEmpire>("empire2");

    EXPECT_TRUE(own.IsHumanPlayer());
    EXPECT_EQ(left.m_EmpireState, EMPIRE_STATE_NONE);
    EXPECT_TRUE(left.m_OldPlayer);
    EXPECT_EQ(Named<cPlanet>("brisk_prime").GetOwner(), cEmpire::GetOwnerlessEmpire());
    EXPECT_EQ(CountOwned(left, [](const cOwnedEntity& entity) { return KindCast<cShip>(&entity) != nullptr; }), 0u);
    EXPECT_GT(CountOwned(left, [](const cOwnedEntity& entity) { return KindCast<cInvention>(&entity) != nullptr; }),
              0u);
    EXPECT_GT(CountOwned(own, [](const cOwnedEntity& entity) { return KindCast<cShip>(&entity) != nullptr; }), 0u);
    EXPECT_EQ(own.GetRelation(own), RELATION_ALLIANCE);
    EXPECT_EQ(own.GetStatistics().m_PlayerName, CString("Ann"));
}

// A name travels in UTF-8; the empire takes it in the characters of game texts, which its page, its head on the
// empire screen, the statistics and the advisor's messages print.
TEST_F(SessionStart, APlayersNameInUtf8BecomesTheEmpiresNameInTheCharactersOfGameTexts)
{
    m_Settings.m_Players = {Player("Zo\xC3\xAB", 0, 0, 0)};
    StartSession(m_Settings);
    EXPECT_EQ(Named<cEmpire>("empire1").GetStatistics().m_PlayerName, CString("Zo\xEB"));
}

TEST_F(SessionStart, ATeamIsAlliedAndTheComputerTakesItsSeat)
{
    for (const int team : {0, 1})
    {
        SCOPED_TRACE(team);
        m_Settings.m_Players.resize(1);
        AddComputer(team);
        m_Settings.m_Host.m_nMineralAbundance = 2;
        StartSession(m_Settings);
        cEmpire& own = Named<cEmpire>("empire1");
        cEmpire& computer = Named<cEmpire>("empire2");

        const int expected = team == 0 ? RELATION_ALLIANCE : RELATION_WAR;
        EXPECT_EQ(own.GetRelation(computer), expected);
        EXPECT_EQ(computer.GetRelation(own), expected);
        EXPECT_EQ(own.GetWantedRelation(computer), expected);
        EXPECT_EQ(computer.GetWantedRelation(own), expected);
        EXPECT_TRUE(computer.IsComputerPlayer());
        EXPECT_FALSE(computer.m_OldPlayer);
        ASSERT_TRUE(computer.GetAIEmpire());
        EXPECT_EQ(computer.GetAIEmpire()->m_AttackMode, 2);
        EXPECT_EQ(computer.GetAIEmpire()->m_ResearchList, CString("Game_inf\\ResearchLists\\humanstandard.inf"));
        EXPECT_EQ(computer.GetStatistics().m_PlayerName, CString("Computer1"));
        EXPECT_EQ(Named<cMineableAsteroid>("aurel_ore_1").m_Capacity, 40000.0F) << "doubled once for each player";
    }
}

TEST_F(SessionStart, TheChosenLevelMakesTheComputerStrongerAndThePlayerWeaker)
{
    struct cFactors
    {
        float m_Damage;
        float m_HP;
        float m_Tax;
    };
    const auto factors = [](const cEmpire& empire) {
        return cFactors{empire.m_DifficultyDamage, empire.m_DifficultyHP, empire.m_DifficultyTAX};
    };
    AddComputer(1);
    std::vector<cFactors> player;
    std::vector<cFactors> computer;
    for (const int level : {0, 1, 2})
    {
        m_Settings.m_Host.m_nAILevel = level;
        StartSession(m_Settings);
        ASSERT_EQ(cGameDataHolder::Get().m_Difficulty, level);
        player.push_back(factors(Named<cEmpire>("empire1")));
        computer.push_back(factors(Named<cEmpire>("empire2")));
    }
    for (size_t harder = 1; harder < 3; ++harder)
    {
        SCOPED_TRACE(harder);
        EXPECT_GT(computer[harder].m_Damage, computer[harder - 1].m_Damage);
        EXPECT_GT(computer[harder].m_HP, computer[harder - 1].m_HP);
        EXPECT_GT(computer[harder].m_Tax, computer[harder - 1].m_Tax);
        EXPECT_LE(player[harder].m_Damage, player[harder - 1].m_Damage);
        EXPECT_LE(player[harder].m_HP, player[harder - 1].m_HP);
        EXPECT_LE(player[harder].m_Tax, player[harder - 1].m_Tax);
    }
    EXPECT_LT(computer[0].m_Damage, player[0].m_Damage) << "on the easiest level the player hits harder";
}

TEST_F(SessionStart, EachEmpiresWeaponsCarryItsOwnDamageFactor)
{
    // The tables' damage takes the empire's factor as they are read, and each shot takes it again. A network game
    // reads them while every seat is a player's, and hands the computer its seats afterwards.
    AddComputer(1);
    m_Settings.m_Host.m_nAILevel = 0;
    for (const int singlePlayer : {1, 0})
    {
        SCOPED_TRACE(singlePlayer);
        m_Settings.m_SinglePlayer = singlePlayer;
        StartSession(m_Settings);
        const cEmpire& player = Named<cEmpire>("empire1");
        const cEmpire& computer = Named<cEmpire>("empire2");
        ASSERT_NE(player.m_DifficultyDamage, computer.m_DifficultyDamage);
        const auto damageOf = [](const cEmpire& owner) {
            std::map<CString, float> damage;
            for (const cInvention& invention : AllProducts<cInvention>())
                if (invention.GetOwner() == &owner && invention.m_wDamage > 0)
                    damage[invention.GetStringID()] = invention.GetWeaponDamage();
            return damage;
        };
        const std::map<CString, float> players = damageOf(player);
        const std::map<CString, float> computers = damageOf(computer);
        ASSERT_FALSE(players.empty());
        const float ratio = player.m_DifficultyDamage / computer.m_DifficultyDamage;
        for (const auto& [id, damage] : players)
        {
            ASSERT_TRUE(computers.contains(id)) << id;
            EXPECT_FLOAT_EQ(damage, computers.at(id) * ratio * ratio) << id;
        }
        for (const cWeaponPod& pod : AllProducts<cWeaponPod>())
        {
            if (const cInvention* invention = pod.GetInvention(); invention && !pod.GetShotParameters().m_Unset)
            {
                EXPECT_FLOAT_EQ(pod.GetShotParameters().m_Damage, invention->GetWeaponDamage())
                    << invention->GetStringID() << " of " << invention->GetOwner()->GetStringID();
            }
        }
    }
}

TEST_F(SessionStart, AmountsComeFromTheListsAtTheHostsIndices)
{
    struct cCase
    {
        int m_Money;
        int m_Limit;
        int m_AILevel;
        float m_ExpectedMoney;
        float m_ExpectedPoints; ///< Before the difficulty's factor.
        int m_ExpectedLimit;
        int m_ExpectedDifficulty;
        bool m_LimitsListed = true; ///< A setup without a list of research limits sets none.
    };
    const cCase cases[] = {
        {1, 0, 2, 2500, 5000, 5000, 2},
        {7, 1, 5, 9000, -1, -1, 0},
        {-3, 9, 1, 1000, -1, -1, 1},
        {1, 0, 2, 2500, -1, -1, 2, false},
    };
    const std::vector<CString> limits = m_Settings.m_ResearchLimitTexts;
    for (const cCase& test : cases)
    {
        SCOPED_TRACE(test.m_Money);
        SCOPED_TRACE(test.m_LimitsListed);
        m_Settings.m_ResearchLimitTexts = test.m_LimitsListed ? limits : std::vector<CString>{};
        m_Settings.m_Host.m_nStartingMoney = test.m_Money;
        m_Settings.m_Host.m_nResearchPointLimit = test.m_Limit;
        m_Settings.m_Host.m_nAILevel = test.m_AILevel;
        m_Settings.m_Host.m_nTechnicalLevel = 2;
        m_Settings.m_Host.m_nResearchTime = 0;
        StartSession(m_Settings);
        const cEmpire& own = Named<cEmpire>("empire1");

        EXPECT_EQ(own.m_Money, test.m_ExpectedMoney);
        const float factor = test.m_ExpectedPoints == -1 ? 1.0F : own.m_DifficultyRP;
        EXPECT_EQ(own.m_ResearchPoints, test.m_ExpectedPoints * factor);
        const cGameDataHolder& holder = cGameDataHolder::Get();
        EXPECT_EQ(holder.m_ResearchLimit, test.m_ExpectedLimit);
        EXPECT_EQ(holder.m_Difficulty, test.m_ExpectedDifficulty);
        EXPECT_EQ(holder.m_ResearchSpeed, 0);
        ASSERT_TRUE(own.GetAIEmpire());
        // The computer player spends free points on its research suggestions as soon as the level starts.
        EXPECT_LE(own.GetAIEmpire()->m_CompletedResearchPoints, 6000.0F) << "the third of the TechnicalLevels";
        EXPECT_GE(own.GetAIEmpire()->m_CompletedResearchPoints, 0.0F);
    }
}

TEST_F(SessionStart, ANewGameStartsItsGameTimeAtZero)
{
    StartSession(m_Settings);
    // What the first game left: almost fifteen minutes played.
    cGameDataHolder& holder = cGameDataHolder::Get();
    holder.m_CampaignTime = 894;

    StartSession(m_Settings);
    EXPECT_EQ(holder.m_CampaignTime, 0.0F);
}

// The machines of the first game parted; the next game of the run starts with none of that game's findings.
TEST_F(SessionStart, ANewGameKeepsNoDesyncOfTheGameBefore)
{
    std::string settings = Testing::ReadFile("game_inf/mplayer.inf");
    settings.replace(settings.find("DESYNCCHECK = 0"), 15, "DESYNCCHECK = 1");
    Testing::WriteFile("game_inf/mplayer.inf", settings);
    cSyncChecker::Destroy();
    StartSession(m_Settings);
    cSyncChecker& checker = cSyncChecker::Get();
    ASSERT_TRUE(checker.IsEnabled());
    checker.SyncCB(0);
    // Another machine whose empire earned more.
    cEmpire& own = Named<cEmpire>("empire1");
    own.m_Money += 100;
    const cGameSection other(0, cDesyncState::Build());
    own.m_Money -= 100;
    checker.AddGameInfo(&other, 1);
    const std::filesystem::path log = Os::LogDirectory() / cSyncChecker::LOG_NAME;
    ASSERT_EQ(checker.ShowDesync(), "!!! Desync !!!");
    ASSERT_TRUE(std::filesystem::exists(log));

    // A game against the computer in between is none of the parted game's: no text over it, and the log is kept.
    cGame::Get().StartLevel(LEVEL, cWorld::GAME_MODE_CAMPAIGN, 1, 0, "");
    EXPECT_EQ(checker.ShowDesync(), "");
    EXPECT_TRUE(std::filesystem::exists(log));
    checker.AddGameInfo(&other, 1);
    EXPECT_EQ(checker.ShowDesync(), "") << "a state of the parted game compares with nothing of this one";

    StartSession(m_Settings);
    EXPECT_FALSE(std::filesystem::exists(log));
    EXPECT_EQ(checker.ShowDesync(), "");
    // The new game's comparisons are its own.
    checker.SyncCB(0);
    const cGameSection same(0, cDesyncState::Build());
    checker.AddGameInfo(&same, 1);
    EXPECT_EQ(checker.ShowDesync(), "");
    EXPECT_FALSE(std::filesystem::exists(log)) << "states that agree leave no log";
}

TEST_F(SessionStart, SeatsOutsideTheTableSeatNobody)
{
    m_Settings.m_Players = {Player("Ann", 0, 0, 0), Player("Bad", 1, 9, 0), Player("Worse", 2, -4, 0)};
    m_Settings.m_Host.m_nAIPlayerCount = 5;
    m_Settings.m_Host.m_anAIEmpire = {12, -1, 8};
    StartSession(m_Settings);
    EXPECT_TRUE(Named<cEmpire>("empire1").IsHumanPlayer());
    EXPECT_TRUE(Named<cEmpire>("empire2").m_OldPlayer);

    const cWorld* running = cGame::Get().GetWorld();
    for (const int own : {8, -1})
    {
        m_Settings.m_OwnEmpire = own;
        EXPECT_THROW(StartSession(m_Settings), cException);
        EXPECT_EQ(cGame::Get().GetWorld(), running);
    }
    m_Settings.m_OwnEmpire = 2;
    EXPECT_THROW(StartSession(m_Settings), cFileException) << "Crossing has two empires";
}

TEST_F(SessionStart, EveryMachineReachesTheSameStateWhateverItsRosterOrder)
{
    for (const int seed : {7, -1})
    {
        SCOPED_TRACE(seed);
        m_Settings.m_Host.m_nSeed = seed;
        // Two records claim empire 1, on different teams: the lower client number takes it on every machine.
        m_Settings.m_Players = {Player("Ann", 0, 0, 0), Player("Bob", 1, 1, 1), Player("Cid", 2, 1, 0)};
        StartSession(m_Settings);
        const std::vector<std::byte> first = cDesyncState::Build();

        std::ranges::reverse(m_Settings.m_Players);
        StartSession(m_Settings);
        CString report;
        EXPECT_TRUE(cDesyncState::Compare(cDesyncState::Build(), first, report)) << report;
        EXPECT_EQ(Named<cEmpire>("empire1").GetRelation(Named<cEmpire>("empire2")), RELATION_WAR);
    }
}

TEST(SessionSettings, EveryMachineTakesTheHostsRecordAndItsOwnEmpire)
{
    cSimulatedGame game(3);
    game.Gather();
    cPlayers& players = cPlayers::Get();
    players.SetFront(&game[2].m_Api);
    cKp5ClientInfo host;
    ASSERT_TRUE(game[0].m_Api.GetOwnClientInfo(host));
    host.m_bHost = true;
    host.m_nSeed = 4711;
    host.m_nAIPlayerCount = 1;
    game[0].m_Api.SetOwnClientInfo(host);
    cKp5ClientInfo own;
    ASSERT_TRUE(game[2].m_Api.GetOwnClientInfo(own));
    own.m_nEmpire = 5;
    game[2].m_Api.SetOwnClientInfo(own);
    cKp5ClientInfo computer = Player("Computer1", -1, 3, 1);
    players.AddComputerPlayer(computer);
    game.Run(500);

    const cSessionSettings settings = CollectSessionSettings(game[2].m_Api, players);
    EXPECT_EQ(settings.m_Host.m_nSeed, 4711);
    EXPECT_EQ(settings.m_OwnEmpire, 5);
    ASSERT_EQ(settings.m_Players.size(), 4u);
    EXPECT_EQ(settings.m_Players.back().GetClientNumber(), -1);
    EXPECT_EQ(settings.m_Players.back().m_nEmpire, 3);
    players.SetFront(nullptr);

    cKp5ClientInfo untouched;
    untouched.m_nSeed = 9;
    EXPECT_FALSE(GetHostInfo(cMPApi::Get(), untouched));
    EXPECT_EQ(untouched.m_nSeed, 9);
}
