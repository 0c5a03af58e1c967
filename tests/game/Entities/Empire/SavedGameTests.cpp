#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Empire/Race.h"
#include "game/EntityAssistantClasses/ModifierPair.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/ProductClasses.h"
#include "game/GameLogic/Save/DesyncState.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/World.h"
#include "tests/Support/Sandbox.h"

#include <gmock/gmock.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>

namespace
{
/// Builds a small running game of an empire that researches, and ends it as a level change does.
class EmpireSavedGame : public testing::Test
{
protected:
    EmpireSavedGame()
    {
        std::filesystem::create_directories("Save");
        for (const auto& [type, classID] : {std::pair{"race", 14}, {"empire", 11}, {"hero", 20}, {"Invention", 21}})
            Testing::WriteFile("game_inf/bases/" + std::string(type) + ".inf",
                               "[" + std::string(type) + "]\n{\n    ClassID = " + std::to_string(classID) + "\n}\n");
        RegisterGameProductClasses();
        cGameDataHolder::Get().m_ResearchSpeed = 2;
        m_World.reset(new cWorld);
        cGame::Get().Unfreeze();
        GameTimerServer().Reset();
    }

    ~EmpireSavedGame() override { EndGame(); }

    void EndGame()
    {
        m_World.reset();
        for (cProduct* product : AllProducts<cProduct>().Collect())
            product->DeleteSelf();
    }

    /// A product of the type, as a level makes it; the saved game names the type again to revive it.
    template <class T> T& Make(const char* type, const char* stringID)
    {
        T* product = KindCast<T>(cFactory::Get().CreateProduct(type).release());
        product->FinishCreation();
        product->SetStringID(stringID);
        return *product;
    }

    void Play(int seconds)
    {
        for (int i = 0; i < seconds; ++i)
        {
            m_Clock.Advance(std::chrono::seconds(1));
            GameTimerServer().Refresh();
        }
    }

    cManualClock m_Clock;
    tProductPtr<cWorld> m_World;
};
} // namespace

TEST_F(EmpireSavedGame, ResearchUnderWayGoesOnAfterALoadAsBefore)
{
    m_World->AddRace(Make<cRace>("race", "human"));
    cEmpire& none = Make<cEmpire>("empire", "none");
    m_World->AddEmpire(none);
    cEmpire& red = Make<cEmpire>("empire", "red");
    red.SetEmpireState(EMPIRE_STATE_COMPUTER);
    red.m_Money = 1000;
    red.m_ResearchPoints = 100;
    m_World->AddEmpire(red);
    cInvention& lasers = Make<cInvention>("Invention", "lasers");
    cInvention& shields = Make<cInvention>("Invention", "shields");
    for (cInvention* invention : {&lasers, &shields})
    {
        invention->SetOwner(&red);
        invention->m_FullResearchCapacity = invention->m_RemainingResearchCapacity = 100;
        invention->m_ResearchPrice = 50;
        invention->m_ResearchPoint = 20;
        invention->m_State = INVENTION_RESEARCHABLE;
        invention->AddModifierPair(tProductPtr<cModifierPair>(new cModifierPair("TAX", 3)));
    }
    cHero& hero = Make<cHero>("hero", "ada");
    hero.SetOwner(&red);
    hero.m_BaseUpkeep = 5;
    for (cEntity* entity : AllProducts<cEntity>().Collect())
        entity->StartScenario();
    red.m_ResearchCapacity = 10;
    red.GetResearch()->m_Queue = {&shields};
    lasers.StartResearch();
    Play(4);

    std::array<int32_t, cRandom::CHANNEL_COUNT> savedChannels{};
    for (int channel = 0; channel < cRandom::CHANNEL_COUNT; ++channel)
        savedChannels[static_cast<size_t>(channel)] = RandomGetState(channel);
    const std::vector<std::byte> before = cDesyncState::Build();
    cSaveGame::Get().SaveToFile("Save/empire.dat", m_World.get());
    Play(3);
    // Back to the random channels of the moment of saving, as a player who loads would have them.
    for (int channel = 0; channel < cRandom::CHANNEL_COUNT; ++channel)
        RandomSetState(channel, savedChannels[static_cast<size_t>(channel)]);

    // The game's load gives back the random draws that revived products make, heroes among them.
    std::array<int32_t, cRandom::CHANNEL_COUNT> channels{};
    for (int channel = 0; channel < cRandom::CHANNEL_COUNT; ++channel)
        channels[static_cast<size_t>(channel)] = RandomGetState(channel);
    EndGame();
    m_World.reset(new cWorld);
    cSaveGame::Get().LoadFromFile("Save/empire.dat", m_World.get());
    for (int channel = 0; channel < cRandom::CHANNEL_COUNT; ++channel)
        RandomSetState(channel, channels[static_cast<size_t>(channel)]);
    CString report;
    EXPECT_TRUE(cDesyncState::Compare(cDesyncState::Build(), before, report)) << report;

    cInvention* loaded = AllProducts<cInvention>().First();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->m_State, INVENTION_UNDER_RESEARCH);
    cEmpire* owner = loaded->GetOwner();
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->GetResearch()->m_CurrentInvention, loaded);
    ASSERT_EQ(owner->GetResearch()->m_Queue.size(), 1U);
    EXPECT_EQ(owner->GetResearch()->m_Queue[0]->m_StringID, "shields");
    // Its tick runs again without a new start, once play goes on.
    cGame::Get().Unfreeze();
    const float remaining = loaded->m_RemainingResearchCapacity;
    owner->m_ResearchCapacity = 10;
    Play(1);
    EXPECT_LT(loaded->m_RemainingResearchCapacity, remaining);
}
