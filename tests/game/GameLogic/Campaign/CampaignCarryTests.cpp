#include "game/GameLogic/GameDataHolder.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "game/AI/AIEmpire.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/PlanetModelInfo.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/GameLogic/Campaign/GroupHolder.h"
#include "game/GameLogic/Campaign/HeroHolder.h"
#include "game/GameLogic/Campaign/InventionHolder.h"
#include "game/GameLogic/Campaign/PlanetHolder.h"
#include "game/GameLogic/Campaign/SystemSlot.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/Save/DesyncState.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/Simulation.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/GameControlMessages.h"
#include "game/MultiPlayer/Players.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/COMMON/Network/Support/SimulatedGame.h"
#include "tests/game/Entities/Support/StarterContent.h"

#include <gmock/gmock.h>

#include <set>

using namespace std::chrono_literals;

namespace
{
constexpr const char* FIRST_MISSION = "game_inf/Levels/TestCampaignOne/level.inf";

template <class T> T& Named(const CString& id)
{
    T* found = cGameDataHolder::FindProductByStringID<T>(id);
    if (!found)
        throw std::runtime_error("no live " + id.Str());
    return *found;
}

int CountOwnedBy(const std::vector<std::unique_ptr<cGameDataHolder::cInventionHolder>>& records, const CString& owner)
{
    return static_cast<int>(
        std::ranges::count(records, owner, [](const auto& record) { return record->m_OwnerStringID; }));
}

/// The two missions of the test campaign in the starter content, played as a campaign on a manual clock.
class Campaign : public testing::Test
{
protected:
    Campaign()
    {
        Testing::UseStarterContent();
        StartSimulation();
        m_Holder.Reset();
        m_Game.StartLevel(FIRST_MISSION, cWorld::GAME_MODE_CAMPAIGN, 1, 0, "");
        m_Game.StartPlay();
        Advance(2s);
    }

    ~Campaign() override { m_Game.CloseWorld(); }

    void Advance(std::chrono::milliseconds time)
    {
        for (auto passed = 0ms; passed < time; passed += 50ms)
        {
            m_Clock.Advance(50ms);
            AnimTimerServer().Refresh();
            GameTimerServer().Refresh();
            MPTimerServer().Refresh();
        }
    }

    /// An invention of the empire that it may research now, or none.
    static cInvention* Researchable(const cEmpire& empire, int skip = 0)
    {
        for (cInvention& invention : AllProducts<cInvention>())
            if (invention.GetOwner() == &empire && invention.m_State == INVENTION_RESEARCHABLE && skip-- == 0)
                return &invention;
        return nullptr;
    }

    /// The mission is won; its end screen is answered, the transfer screen takes the groups named along, and the
    /// next mission plays for a while.
    void WinAndTake(const std::vector<CString>& groups, std::chrono::milliseconds played = 1s)
    {
        cWorld::Get().OnWin("ING_11");
        ASSERT_EQ(m_Game.m_ExitGameState, cGame::EXIT_TO_TRANSFER);
        for (const auto& record : m_Holder.m_CarriedGroups)
            record->m_Selected = std::ranges::any_of(
                groups, [&](const CString& id) { return StringEqualsNoCase(id, record->m_StringID); });
        m_Holder.StartNextLevel();
        Advance(played);
    }

    cManualClock m_Clock;
    cNullGraphics m_Graphics;
    cGame& m_Game = cGame::Get();
    cGameDataHolder& m_Holder = cGameDataHolder::Get();
};
} // namespace

TEST_F(Campaign, ChosenGroupsTheMainHeroAndEveryEmpiresResearchGoOnToTheNextMission)
{
    cGroup& vanguard = Named<cGroup>("Vanguard");
    ASSERT_EQ(vanguard.GetShipCount(), 3);
    vanguard.SetRank(3);
    vanguard.SetXP(vanguard.m_XP + 7.5F);
    const float xp = vanguard.m_XP;
    const cHero& admiral = Named<cHero>("Admiral");
    ASSERT_EQ(admiral.GetAssignSpaceEntity(), &vanguard);
    ASSERT_EQ(admiral.m_Rank, 2);

    cEmpire& blue = Named<cEmpire>("Blue");
    cEmpire& red = Named<cEmpire>("Red");
    cInvention* learnt = Researchable(blue);
    cInvention* studied = Researchable(blue, 1);
    cInvention* redLearnt = Researchable(red);
    ASSERT_TRUE(learnt && studied && redLearnt);
    const CString learntID = learnt->GetStringID(), studiedID = studied->GetStringID();
    learnt->SetState(INVENTION_RESEARCHED, true, false);
    studied->StartResearch();
    studied->m_RemainingResearchCapacity = 120.5F;
    redLearnt->SetState(INVENTION_RESEARCHED, true, false);
    blue.m_ResearchPoints = 345.75F;

    // Read before the next mission's research ticks have run.
    WinAndTake({"Vanguard"}, 0ms);

    EXPECT_EQ(m_Holder.m_CarriedGroups.size(), 2u) << "Blue's two fleets; Red's guard is not Blue's";
    EXPECT_EQ(m_Holder.m_CarriedResearchPoints, 345);
    EXPECT_EQ(cWorld::Get().m_ScenarioFileName, CString("game_inf/Levels/TestCampaignTwo/level.inf"));
    const cGroup& carried = Named<cGroup>("Vanguard");
    EXPECT_EQ(carried.GetOwner(), &Named<cEmpire>("Blue"));
    EXPECT_EQ(carried.GetSolarSystem(), &Named<cSolarSystem>("Solace"));
    EXPECT_LT((carried.GetPosition() - tVec3<float>(2000, -6000, 0)).Length(), 1500.0F);
    EXPECT_EQ(carried.m_Rank, 3);
    EXPECT_FLOAT_EQ(carried.m_XP, xp);
    ASSERT_EQ(carried.GetShipCount(), 3);
    for (const cShip* ship : carried.GetMembers())
    {
        EXPECT_EQ(ship->GetStringID(), CString("s_vanguard"));
        EXPECT_EQ(ship->GetBase()->GetName(), carried.GetFirstShip()->GetBase()->GetName());
    }
    EXPECT_EQ(cGameDataHolder::FindProductByStringID<cGroup>("Picket"), nullptr) << "not chosen on the transfer screen";

    const cHero& hero = Named<cHero>("Admiral");
    EXPECT_EQ(hero.GetOwner(), carried.GetOwner()) << "a main hero comes along unchosen";
    EXPECT_EQ(hero.GetAssignSpaceEntity(), &carried);
    EXPECT_EQ(carried.m_Hero, &hero);
    EXPECT_EQ(hero.m_Rank, 5) << "raised to the mission's main hero rank";

    const cEmpire& blueAgain = Named<cEmpire>("Blue");
    ASSERT_TRUE(blueAgain.FindInventionOfEmpire(learntID) && blueAgain.FindInventionOfEmpire(studiedID));
    EXPECT_EQ(blueAgain.FindInventionOfEmpire(learntID)->m_State, INVENTION_RESEARCHED);
    EXPECT_EQ(blueAgain.FindInventionOfEmpire(studiedID)->m_State, INVENTION_UNDER_RESEARCH);
    EXPECT_FLOAT_EQ(blueAgain.FindInventionOfEmpire(studiedID)->m_RemainingResearchCapacity, 120.5F);

    // The next mission's end stores the present empires' research anew, and keeps what the absent Red had.
    const int redRecords = CountOwnedBy(m_Holder.m_CarriedInventions, "red");
    EXPECT_GE(redRecords, 1);
    m_Holder.StoreLevelEnd();
    EXPECT_EQ(CountOwnedBy(m_Holder.m_CarriedInventions, "red"), redRecords);
    int blueKnown = 0;
    for (const cInvention& invention : AllProducts<cInvention>())
        blueKnown += invention.GetOwner() == &blueAgain &&
                     (invention.m_State == INVENTION_RESEARCHED || invention.m_State == INVENTION_UNDER_RESEARCH);
    EXPECT_EQ(CountOwnedBy(m_Holder.m_CarriedInventions, "blue"), blueKnown) << "each invention once";
}

TEST_F(Campaign, ACarriedGroupJoinsALiveGroupOfItsIdentifierAndTakesItOver)
{
    cGroup& vanguard = Named<cGroup>("Vanguard");
    const int ships = vanguard.GetShipCount();
    ASSERT_GT(ships, 0);
    cGameDataHolder::cGroupHolder record(vanguard);
    record.m_Name = "Returned";
    record.m_ShipCount = 2;
    cSolarSystem& system = *vanguard.GetSolarSystem();
    const tVec3<float> place = vanguard.GetPosition() + tVec3<float>(500, 0, 0);

    EXPECT_EQ(record.CreateAtLevelStart(system, place), &vanguard);
    EXPECT_EQ(vanguard.GetShipCount(), ships + 2) << "the carried ships join those that the level gave it";
    EXPECT_EQ(vanguard.m_Name, CString("Returned"));
    EXPECT_EQ(vanguard.GetOwner(), cWorld::Get().GetOwnEmpire());

    record.m_StringID = "Stranger";
    const cGroup* stranger = record.CreateAtLevelStart(system, place);
    ASSERT_NE(stranger, nullptr);
    EXPECT_NE(stranger, &vanguard) << "another identifier makes a group of its own";
    EXPECT_EQ(stranger->GetShipCount(), 2);
    EXPECT_EQ(stranger->GetStringID(), CString("stranger"));
}

TEST_F(Campaign, RestartingTheMissionRestoresTheCarriedUnitsAgain)
{
    WinAndTake({"Vanguard"});
    const CString name = Named<cGroup>("Vanguard").m_Name;
    Named<cGroup>("Vanguard").m_Name = "Renamed";
    m_Holder.RestartLevel();

    EXPECT_EQ(Named<cGroup>("Vanguard").GetShipCount(), 3);
    EXPECT_EQ(Named<cGroup>("Vanguard").m_Name, name);
    EXPECT_EQ(Named<cHero>("Admiral").m_Rank, 5);
}

TEST_F(Campaign, TheNextMissionAndARestartedOneStartTheirClockAtZero)
{
    // The won mission ran on a clock that is not a whole number of steps, as a real frame rate leaves it.
    m_Clock.Advance(37ms);
    GameTimerServer().Refresh();
    WinAndTake({"Vanguard"});
    EXPECT_EQ(GameTimerServer().m_Time, 1000) << "a second of the next mission, from its first moment";

    Advance(3s);
    m_Holder.RestartLevel();
    EXPECT_EQ(GameTimerServer().m_Time, 0);
    Advance(1s);
    EXPECT_EQ(GameTimerServer().m_Time, 1000);
}

TEST_F(Campaign, AMissionRestartedByItsScriptStartsAsAFreshStartDoes)
{
    m_Clock.Advance(37ms);
    GameTimerServer().Refresh();
    Advance(3s);
    m_Game.RequestScriptRestart();
    m_Game.ExitGameStateCheck();
    ASSERT_EQ(m_Game.m_ExitGameState, cGame::EXIT_NONE);

    // The restarted mission runs on a clock of its own from its first moment, its channels in the order of their
    // numbers, as after every other start; the old mission's time and order are gone.
    const cTimerServer::cClock clock = GameTimerServer().GetClock();
    EXPECT_EQ(clock.m_Time, 0);
    ASSERT_FALSE(clock.m_Channels.empty());
    std::vector<int> order;
    std::vector<int> byNumber;
    for (const cTimerServer::cClock::cChannelDue& due : clock.m_Channels)
    {
        byNumber.push_back(static_cast<int>(order.size()));
        order.push_back(due.m_Channel);
    }
    EXPECT_EQ(order, byNumber);
    Advance(1s);
    EXPECT_EQ(GameTimerServer().m_Time, 1000);
}

TEST_F(Campaign, ASolarSystemSavedToASlotIsRestoredInTheNextMission)
{
    cPlanet& haven = Named<cPlanet>("Haven");
    haven.SetOwner(&Named<cEmpire>("Blue"));
    haven.m_Population = 120;
    haven.m_Tax = 7;
    Named<cMineableAsteroid>("solace_ore_1").m_Capacity = 1234;
    Named<cMineableAsteroid>("solace_ore_2").m_Capacity = 900;
    cGroup& picket = Named<cGroup>("Picket");
    picket.m_Deployed = true; // a base standing in the system, which a slot keeps

    m_Holder.SaveSystemToSlot(3, "Solace");
    m_Holder.TakeSlot(4).m_Groups.push_back(cGameDataHolder::SaveGroup(Named<cGroup>("Vanguard")));
    const cGameDataHolder::cSystemSlot& slot = *m_Holder.FindSlot(3);
    EXPECT_TRUE(slot.m_Filled);
    ASSERT_EQ(slot.m_Groups.size(), 1u) << "only the deployed group";
    EXPECT_EQ(slot.m_Planets.size(), 3u);
    EXPECT_EQ(slot.m_Asteroids.size(), 2u);
    EXPECT_EQ(m_Holder.GetNextFreeSlotNumber(), 5);
    picket.m_Deployed = false;

    WinAndTake({"Vanguard"});
    m_Holder.LoadSystemFromSlot(3, "Solace", true);

    const cPlanet& restored = Named<cPlanet>("Haven");
    EXPECT_EQ(restored.GetOwner(), &Named<cEmpire>("Blue"));
    EXPECT_FLOAT_EQ(restored.m_Population, 120);
    EXPECT_EQ(restored.m_Tax, 7);
    EXPECT_FLOAT_EQ(Named<cMineableAsteroid>("solace_ore_1").m_Capacity, 1234);
    EXPECT_FLOAT_EQ(Named<cMineableAsteroid>("solace_ore_2").m_Capacity, 900);
    EXPECT_EQ(cGameDataHolder::FindProductByStringID<cMineableAsteroid>("solace_ore_3"), nullptr)
        << "the slot did not record it";
    const cGroup& base = Named<cGroup>("Picket");
    ASSERT_EQ(base.GetShipCount(), 1);
    EXPECT_EQ(base.GetFirstShip()->GetStringID(), CString("s0_picket"));

    // A slot's group whose identifier a live group has takes a free one, and the slot keeps it.
    m_Holder.LoadSystemFromSlot(4, "Solace", true);
    const CString given = m_Holder.FindSlot(4)->m_Groups.front()->m_StringID;
    EXPECT_THAT(given.Str(), testing::MatchesRegex("vanguard[0-9]+"));
    EXPECT_EQ(Named<cGroup>(given).GetShipCount(), 3);
    EXPECT_EQ(Named<cGroup>("Vanguard").GetShipCount(), 3) << "the carried group is left as it was";

    // A record from a damaged file asks for a tax that no order could set: the planet takes the nearest one.
    for (const auto& [recorded, taken] : {std::pair{500, 100}, std::pair{-3, 0}})
    {
        m_Holder.FindSlot(3)->m_Planets.front()->m_Tax = recorded;
        m_Holder.LoadSystemFromSlot(3, "Solace", false);
        EXPECT_EQ(Named<cPlanet>(m_Holder.FindSlot(3)->m_Planets.front()->m_StringID).m_Tax, taken) << recorded;
    }
}

TEST_F(Campaign, BasesDeployedGroupsAndPooledHeroesStayBehind)
{
    cGroup& picket = Named<cGroup>("Picket");
    const auto carriedIDs = [&] {
        std::vector<CString> ids;
        for (const auto& record : m_Holder.m_CarriedGroups)
            ids.push_back(record->m_StringID);
        return ids;
    };
    // A stranded group is held where its level put it, as an orbital defence is.
    using tFlag = bool cGroup::*;
    for (const tFlag flag : {tFlag(&cGroup::m_MineBase), tFlag(&cGroup::m_MilitaryBase), tFlag(&cGroup::m_Deployed),
                             tFlag(&cGroup::m_Stranded)})
    {
        picket.*flag = true;
        m_Holder.StoreLevelEnd();
        EXPECT_THAT(carriedIDs(), testing::ElementsAre("vanguard"));
        picket.*flag = false;
    }
    m_Holder.StoreLevelEnd();
    EXPECT_THAT(carriedIDs(), testing::ElementsAre("vanguard", "picket"));
    // One that a scene of the star map freezes is stranded only until the scene ends.
    picket.SetFreezed(true);
    m_Holder.StoreLevelEnd();
    EXPECT_THAT(carriedIDs(), testing::ElementsAre("vanguard", "picket"));
    picket.SetFreezed(false);
    EXPECT_EQ(m_Holder.m_CarriedHeroes.size(), 1u);

    // A script adds a mining base one by one, but no military base.
    picket.m_MineBase = true;
    m_Holder.ClearCarriedUnits();
    m_Holder.AddCarriedGroup(picket);
    picket.m_MilitaryBase = true;
    m_Holder.AddCarriedGroup(picket);
    EXPECT_THAT(carriedIDs(), testing::ElementsAre("picket"));

    cHero& admiral = Named<cHero>("Admiral");
    admiral.UnassignToPool();
    m_Holder.StoreLevelEnd();
    EXPECT_TRUE(m_Holder.m_CarriedHeroes.empty());
}

TEST_F(Campaign, ASavedGameKeepsTheCampaignAndLoadsIntoTheSameState)
{
    WinAndTake({"Vanguard"});
    m_Holder.SaveSystemToSlot(2, "Solace");
    m_Holder.StoreLevelEnd();
    const size_t groups = m_Holder.m_CarriedGroups.size();
    const size_t inventions = m_Holder.m_CarriedInventions.size();
    ASSERT_EQ(m_Holder.m_CarriedHeroes.size(), 1u);
    const size_t skills = m_Holder.m_CarriedHeroes[0]->m_Skills.size();

    const std::vector<std::byte> before = cDesyncState::Build();
    std::unique_ptr<cGameSection> image = cSaveGame::Get().Write(cSaveGame::MODE_FULL, m_Game.GetWorld());
    m_Game.LoadGameImage(std::move(*image), m_Game.m_SinglePlayer, "campaign save");
    CString report;
    EXPECT_TRUE(cDesyncState::Compare(cDesyncState::Build(), before, report)) << report;

    const cGameDataHolder& loaded = cGameDataHolder::Get();
    EXPECT_EQ(loaded.m_CarriedGroups.size(), groups);
    EXPECT_EQ(loaded.m_CarriedInventions.size(), inventions);
    ASSERT_EQ(loaded.m_CarriedHeroes.size(), 1u);
    EXPECT_EQ(loaded.m_CarriedHeroes[0]->m_Skills.size(), skills);
    ASSERT_NE(loaded.FindSlot(2), nullptr);
    EXPECT_EQ(loaded.FindSlot(2)->m_Planets.size(), 3u);
    EXPECT_EQ(loaded.m_LevelName, CString("Test campaign, second mission"));
}

TEST_F(Campaign, AGroupWhoseShipTypeCannotBeHadIsLeftOutAndTheOthersArrive)
{
    cWorld::Get().OnWin("ING_11");
    ASSERT_EQ(m_Holder.m_CarriedGroups.size(), 2u);
    for (const auto& [record, type] : {std::pair{0, "NoSuchShip"}, std::pair{1, "planet_terran"}})
        m_Holder.m_CarriedGroups[static_cast<size_t>(record)]->m_ShipType = type;
    m_Holder.m_CarriedGroups.push_back(cGameDataHolder::SaveGroup(Named<cGroup>("Vanguard")));
    m_Holder.m_CarriedGroups.back()->m_StringID = "rearguard";
    for (const auto& record : m_Holder.m_CarriedGroups)
        record->m_Selected = true;
    m_Holder.StartNextLevel();

    EXPECT_EQ(cGameDataHolder::FindProductByStringID<cGroup>("Vanguard"), nullptr);
    EXPECT_EQ(cGameDataHolder::FindProductByStringID<cGroup>("Picket"), nullptr);
    EXPECT_EQ(Named<cGroup>("rearguard").GetShipCount(), 3);
}

TEST_F(Campaign, AHeroWhosePostStayedBehindTakesItWhenASlotBringsItBack)
{
    m_Holder.TakeSlot(4).m_Groups.push_back(cGameDataHolder::SaveGroup(Named<cGroup>("Vanguard")));
    WinAndTake({});

    cHero& admiral = Named<cHero>("Admiral");
    EXPECT_EQ(admiral.m_AssignMode, HERO_FREE);
    EXPECT_EQ(admiral.m_DelayedAssignStringID, CString("vanguard"));

    // The other machine of a network game, whose player leads Green, gives the hero the same post.
    cWorld::Get().SetOwnEmpire(&Named<cEmpire>("Green"));
    m_Holder.LoadSystemFromSlot(4, "Solace", true);
    const cGroup& vanguard = Named<cGroup>("Vanguard");
    EXPECT_EQ(admiral.GetAssignSpaceEntity(), &vanguard);
    EXPECT_EQ(vanguard.m_Hero, &admiral);
    EXPECT_TRUE(admiral.m_DelayedAssignStringID.IsEmpty());
}

TEST_F(Campaign, TheTransferTogglesWithinItsLimitsAndEndsOnceWithWhatItChose)
{
    using enum cGameDataHolder::eTransferKind;
    EXPECT_FALSE(m_Holder.ToggleTransferEntry(TRANSFER_SQUAD, 0)) << "no transfer under way";
    cWorld::Get().OnWin("ING_11");
    ASSERT_EQ(m_Game.m_ExitGameState, cGame::EXIT_TO_TRANSFER);
    Advance(1s);
    ASSERT_TRUE(m_Holder.m_TransferShown);
    ASSERT_EQ(m_Holder.CountTransferEntries(TRANSFER_SQUAD), 2);
    m_Holder.m_TransferSquadsNr = 1;

    struct sToggle
    {
        int m_Kind;
        int m_Index;
        bool m_Changed;
        int m_Selected;
    };
    for (const sToggle& toggle : {sToggle{TRANSFER_SQUAD, 0, true, 1}, sToggle{TRANSFER_SQUAD, 1, false, 1},
                                  sToggle{TRANSFER_SQUAD, 0, true, 0}, sToggle{TRANSFER_SQUAD, 1, true, 1},
                                  sToggle{TRANSFER_SQUAD, 2, false, 1}, sToggle{TRANSFER_SQUAD, -1, false, 1},
                                  sToggle{TRANSFER_HERO, 9, false, 0}})
    {
        EXPECT_EQ(m_Holder.ToggleTransferEntry(toggle.m_Kind, toggle.m_Index), toggle.m_Changed)
            << toggle.m_Kind << " " << toggle.m_Index;
        EXPECT_EQ(m_Holder.CountSelected(toggle.m_Kind), toggle.m_Selected) << toggle.m_Kind << " " << toggle.m_Index;
    }
    EXPECT_TRUE(m_Holder.MayEndTransfer()) << "the squad quota is met, and every hero there is taken";
    m_Holder.m_TransferSquadsNr = 2;
    EXPECT_FALSE(m_Holder.MayEndTransfer()) << "one squad of two while two could come";

    m_Holder.ScheduleTransferEnd();
    Advance(1s);
    EXPECT_EQ(cWorld::Get().m_ScenarioFileName, CString("game_inf/Levels/TestCampaignTwo/level.inf"));
    EXPECT_FALSE(m_Holder.m_TransferShown);
    EXPECT_TRUE(cGameDataHolder::FindProductByStringID<cGroup>(m_Holder.m_CarriedGroups[1]->m_StringID));
    EXPECT_FALSE(cGameDataHolder::FindProductByStringID<cGroup>(m_Holder.m_CarriedGroups[0]->m_StringID));
    const cWorld* next = &cWorld::Get();
    m_Holder.ScheduleTransferEnd();
    Advance(1s);
    EXPECT_EQ(&cWorld::Get(), next) << "a second end does nothing";
}

namespace
{
/// The test campaign in a network session of two machines on a simulated network: the host in seat 0, a client in
/// seat 1. The roster is the host machine's; the messages are used as each machine uses them in their frame.
class NetworkCampaign : public Campaign
{
protected:
    NetworkCampaign()
    {
        m_Session.Gather();
        m_Session.SeatInOrder();
        cPlayers::Get().SetFront(&m_Session[0].m_Api);
        m_Game.m_SinglePlayer = 0;
    }

    ~NetworkCampaign() override
    {
        m_Game.CloseWorld();
        m_Game.m_SinglePlayer = 1;
        m_Game.Unfreeze();
        GameTimerServer().Resume(TIMER_PAUSE_NETWORK);
        cPlayers::Get().SetFront(nullptr);
    }

    /// Lets the session's time pass and turns the game's clocks with it.
    void Pass(std::chrono::milliseconds time)
    {
        for (auto passed = 0ms; passed < time; passed += 50ms)
        {
            m_Session.Run(50);
            AnimTimerServer().Refresh();
            GameTimerServer().Refresh();
            MPTimerServer().Refresh();
        }
    }

    /// The won mission's end, and the transfer's room level as the transfer screen starts it.
    void WinIntoTheRoom()
    {
        cWorld::Get().OnWin("ING_11");
        ASSERT_EQ(m_Game.m_ExitGameState, cGame::EXIT_TO_TRANSFER);
        Pass(500ms);
        ASSERT_TRUE(m_Holder.m_TransferShown);
        m_Game.StartLevel(ROOM_LEVEL, cWorld::GAME_MODE_DEMO, 0, m_Holder.m_Difficulty, "");
        m_Game.StartPlay();
        m_Game.m_LevelInPlay = false;
        Pass(500ms);
    }

    static void UseTransfer(int kind, int index, Network::cClientNumber sender)
    {
        cTransferMessage message(kind, index);
        message.Use(sender);
    }

    static constexpr const char* ROOM_LEVEL = "game_inf/Levels/Level Transfer/level.inf";
    static constexpr const char* NEXT_MISSION = "game_inf/Levels/TestCampaignTwo/level.inf";
    static constexpr Network::cClientNumber HOST = 0;
    static constexpr Network::cClientNumber CLIENT = 1;

    cSimulatedGame m_Session{2};
};
} // namespace

// Every machine uses the end in the same frame, but each turns its real-time clock at moments of its own: the end
// must wait for the game clock, which the frames drive, or one machine would start the next mission a frame before
// another and use the commands that follow at other moments of its game.
TEST_F(NetworkCampaign, TheHostsEndOfTheTransferStartsTheNextMissionOnceAtTheNextTickOfTheGameClock)
{
    using enum cGameDataHolder::eTransferKind;
    WinIntoTheRoom();
    const CString room = cWorld::Get().m_ScenarioFileName;
    ASSERT_EQ(room, CString(ROOM_LEVEL));
    UseTransfer(TRANSFER_SQUAD, 1, HOST);
    UseTransfer(TRANSFER_SQUAD, 0, CLIENT);
    EXPECT_EQ(m_Holder.CountSelected(TRANSFER_SQUAD), 1) << "only the host chooses";

    UseTransfer(TRANSFER_END, 0, CLIENT);
    EXPECT_FALSE(m_Holder.m_TransferEndScheduled) << "a client's leaving ends nothing";
    UseTransfer(TRANSFER_END, 0, HOST);
    EXPECT_TRUE(m_Holder.m_TransferEndScheduled);
    EXPECT_EQ(cWorld::Get().m_ScenarioFileName, room) << "the end waits for a tick";

    // The next frame is late: the frame runner stops the game clock while the real-time one goes on.
    GameTimerServer().Pause(TIMER_PAUSE_NETWORK);
    Pass(1s);
    EXPECT_EQ(cWorld::Get().m_ScenarioFileName, room) << "no machine starts the next mission on its real-time clock";
    UseTransfer(TRANSFER_END, 0, HOST);

    GameTimerServer().Resume(TIMER_PAUSE_NETWORK);
    Pass(250ms);
    ASSERT_EQ(cWorld::Get().m_ScenarioFileName, CString(NEXT_MISSION));
    EXPECT_FALSE(m_Holder.m_TransferShown);
    EXPECT_TRUE(cGameDataHolder::FindProductByStringID<cGroup>(m_Holder.m_CarriedGroups[1]->m_StringID));
    EXPECT_FALSE(cGameDataHolder::FindProductByStringID<cGroup>(m_Holder.m_CarriedGroups[0]->m_StringID));
    EXPECT_FALSE(GameTimerServer().IsRegistered(MakeCallback<&cGame::TransferEndTick>(&m_Game)));

    const cWorld* next = &cWorld::Get();
    UseTransfer(TRANSFER_END, 0, HOST);
    Pass(1s);
    EXPECT_EQ(&cWorld::Get(), next) << "an end that comes late, as from the other machine's screen, does nothing";
}

TEST_F(Campaign, ANextMissionThatCannotBeHadEndsAtTheMenuInsteadOfTheProgram)
{
    for (const char* name :
         {"../TestCampaignTwo", "TestCampaignTwo/../TestCampaignTwo", "a\\b", ".hidden", "Nowhere", ""})
        EXPECT_FALSE(cGameDataHolder::IsPlayableLevelName(name)) << name;
    EXPECT_TRUE(cGameDataHolder::IsPlayableLevelName("TestCampaignTwo"));

    m_Holder.m_NextLevelName = "../Nowhere";
    cWorld::Get().OnWin("ING_11");
    Advance(1s);
    EXPECT_EQ(m_Game.GetWorld(), nullptr) << "back at the menu, not in a transfer to nowhere";
    EXPECT_FALSE(m_Holder.m_TransferShown);
}

TEST(CampaignMissions, EachMissionHasItsStoryNamedEmpiresAndResearchThePlayerCanStart)
{
    Testing::UseStarterContent();
    cManualClock clock;
    cNullGraphics graphics;
    StartSimulation();
    cGameDataHolder& holder = cGameDataHolder::Get();
    holder.Reset();
    cGame& game = cGame::Get();
    for (const char* mission : {"Episode1 Earth1", "Episode1 Earth2", "Episode1 Earth3"})
    {
        game.StartLevel(CString("game_inf/Levels/") + mission + "/level.inf", cWorld::GAME_MODE_CAMPAIGN, 1, 0, "");
        game.StartWorld();
        game.StartPlay();
        const cWorld& world = cWorld::Get();
        EXPECT_TRUE(world.HasMissionScript()) << mission;
        EXPECT_FALSE(holder.m_WinAutomaticly) << mission << ": its script decides";
        for (const cEmpire& empire : AllProducts<cEmpire>())
        {
            if (!empire.IsRealEmpire())
                continue;
            EXPECT_FALSE(empire.m_Name.IsEmpty()) << mission << ": " << empire.GetStringID();
        }
        const cEmpire& own = *world.GetOwnEmpire();
        EXPECT_GT(own.m_ResearchPoints, 0.0F) << mission;
        int startable = 0;
        for (const cInvention& invention : AllProducts<cInvention>())
            startable += invention.GetOwner() == &own && invention.CanStartResearch() ? 1 : 0;
        EXPECT_GT(startable, 0) << mission << ": something can be researched at the start";
    }
    EXPECT_FALSE(holder.HasNextLevel()) << "the last mission leads to no other";
    EXPECT_FALSE(holder.m_TransferNeededToSelect);
    game.CloseWorld();
}

TEST(CampaignMissions, TheStartDrawsTheLaterMissionsPlanetLooksWithoutKeepingThem)
{
    // The campaign's start draws every look that a planet of a later mission may take, to refuse one that the
    // mission's start would; what no planet of the first mission shows is not kept in memory for it.
    Testing::UseStarterContent();
    cNullGraphics graphics;
    StartSimulation();
    cGameDataHolder::Get().Reset();
    cGame& game = cGame::Get();
    game.StartLevel("game_inf/Levels/Episode1 Earth1/level.inf", cWorld::GAME_MODE_CAMPAIGN, 1, 0, "");
    std::set<CString> looks;
    for (const char* mission : {"Episode1 Earth2", "Episode1 Earth3"})
    {
        const cInfAnalyzer level(CString("game_inf/Levels/") + mission + "/level.inf");
        for (const cIASection& type : level.GetRootSection().GetSectionOrEmpty("Planet types").GetSections())
            for (const cIASection& look : type.GetSectionOrEmpty("PlanetModelInfo").GetSections())
                looks.insert(cPlanetModelInfo(look).ModelFile().MakeUpper());
    }
    ASSERT_FALSE(looks.empty());
    int shown = 0;
    for (const CString& model : looks)
    {
        const cModel* cached = cBMODLoader::FindCached(model);
        // A copy of the model shares its base with it.
        EXPECT_TRUE(!cached || cached->GetBaseModel()->GetRefCount() > 1) << model << " is kept for nothing";
        shown += cached ? 1 : 0;
    }
    EXPECT_LT(shown, static_cast<int>(looks.size())) << "a later mission has a look that the first does not show";
    game.CloseWorld();
}

namespace
{
/// The empires whose planets have a new squad of warships in their production queues; a refill of a squad that
/// stands already does not count.
std::set<CString> EmpiresOrderingSquads()
{
    std::set<CString> ordering;
    for (const cPlanet& planet : AllProducts<cPlanet>())
    {
        const cProduction* production = planet.GetProduction();
        if (!planet.GetOwner() || !production)
            continue;
        for (const cProductionItem* item : production->m_ProductionItems)
            if (item->m_NewGroup && item->m_Invention && item->m_Invention->GetShipBase() &&
                item->m_Invention->GetShipBase()->m_AttackCapable)
                ordering.insert(planet.GetOwner()->GetStringID());
    }
    return ordering;
}

std::set<CString> EmpiresResearching()
{
    std::set<CString> researching;
    for (const cInvention& invention : AllProducts<cInvention>())
        if (invention.GetOwner() && invention.m_State == INVENTION_UNDER_RESEARCH)
            researching.insert(invention.GetOwner()->GetStringID());
    return researching;
}

/// The empires with a world that may build a new squad: the computer starts one only where 400 people are free.
std::set<CString> EmpiresWithAShipyard()
{
    constexpr float SHIPYARD_POPULATION = 400;
    std::set<CString> yards;
    for (const cPlanet& planet : AllProducts<cPlanet>())
        if (planet.GetOwner() && planet.GetOwner()->IsRealEmpire() && planet.m_Population >= SHIPYARD_POPULATION)
            yards.insert(planet.GetOwner()->GetStringID());
    return yards;
}
} // namespace

TEST(CampaignMissions, TheComputerResearchesAndBuildsSquadsForWhicheverSideItLeads)
{
    Testing::UseStarterContent();
    cManualClock clock;
    cNullGraphics graphics;
    StartSimulation();
    cGameDataHolder::Get().Reset();
    cGame& game = cGame::Get();
    game.m_OnLevelBuilt = [] {
        for (cEmpire& empire : AllProducts<cEmpire>())
            if (empire.IsRealEmpire())
                empire.SetEmpireState(EMPIRE_STATE_COMPUTER);
    };
    for (const char* mission : {"Episode1 Earth1", "Episode1 Earth2", "Episode1 Earth3"})
    {
        game.StartLevel(CString("game_inf/Levels/") + mission + "/level.inf", cWorld::GAME_MODE_CAMPAIGN, 1, 1, "");
        game.StartWorld();
        game.StartPlay();
        std::set<CString> sides;
        for (const cEmpire& empire : AllProducts<cEmpire>())
        {
            if (!empire.IsRealEmpire())
                continue;
            sides.insert(empire.GetStringID());
            const cAIEmpire* ai = empire.GetAIEmpire();
            ASSERT_NE(ai, nullptr) << mission << ": " << empire.GetStringID();
            EXPECT_FALSE(ai->m_ResearchSuggestions.empty()) << mission << ": " << empire.GetStringID();
            EXPECT_FALSE(ai->m_ProduceSuggestions.empty()) << mission << ": " << empire.GetStringID();
        }
        const std::set<CString> yards = EmpiresWithAShipyard();
        ASSERT_FALSE(yards.empty()) << mission;
        std::set<CString> researching, ordering;
        for (int second = 0; second < 240 && (researching != sides || ordering != yards); ++second)
        {
            for (auto passed = 0ms; passed < 1s; passed += 50ms)
            {
                clock.Advance(50ms);
                AnimTimerServer().Refresh();
                GameTimerServer().Refresh();
                MPTimerServer().Refresh();
            }
            researching.merge(EmpiresResearching());
            ordering.merge(EmpiresOrderingSquads());
        }
        EXPECT_EQ(researching, sides) << mission << ": every side starts research within four minutes";
        EXPECT_EQ(ordering, yards) << mission << ": every side with a large enough world orders a new squad";
    }
    game.m_OnLevelBuilt = nullptr;
    game.CloseWorld();
}
