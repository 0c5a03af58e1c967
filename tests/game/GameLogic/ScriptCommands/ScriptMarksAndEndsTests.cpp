#include "COMMON/Factory/Factory.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/World.h"
#include "tests/game/EntityAssistantClasses/Support/GroupStage.h"
#include "tests/game/GameLogic/ScriptCommands/ScriptCommandStage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
/// Records what the commands ask of the interface.
class cRecordingUI : public cNullGameUI
{
public:
    void SetMusicLevelOverride(int level) override { m_Calls.push_back("music " + std::to_string(level)); }
    void OnHelpFlagsChanged() override { m_Calls.push_back("help"); }
    void AddSystemMessage(const CString& text, uint32_t, const CString&) override
    {
        m_Calls.push_back("system " + std::string(text.Str()));
    }

    std::vector<std::string> m_Calls;
};

/// Red's groups "wing" and "tug" and Blue's "raiders" in "Vasal", with Red's planet "home" and its hero "Ilse".
class MarksAndEnds : public testing::Test
{
protected:
    MarksAndEnds()
    {
        SetGameUI(&m_UI);
        auto* system = KindCast<cSolarSystem>(cFactory::Get().CreateProduct("SolarSystem").release());
        system->SetStringID("Vasal");
        system->m_SolarSystemID = 0;
        m_Stage.GetWorld().m_SolarSystems.push_back(system);
        m_Wing = &MakeGroup(m_Stage.Red(), "wing", {0, 0, 0});
        m_Tug = &MakeGroup(m_Stage.Red(), "tug", {500, 0, 0});
        m_Raiders = &MakeGroup(m_Stage.Blue(), "raiders", {3000, 0, 0});
        m_Home = &m_Stage.MakePlanet({0, 5000, 0}, 500);
        m_Home->SetStringID("home");
        m_Home->SetOwner(&m_Stage.Red());
    }
    ~MarksAndEnds() override { SetGameUI(nullptr); }

    cGroup& MakeGroup(cEmpire& owner, const char* name, const tVec3<float>& position)
    {
        cGroup& group = m_Stage.MakeGroup(owner, position, 2);
        group.SetStringID(name);
        return group;
    }

    cRecordingUI m_UI;
    Testing::cGroupStage m_Stage;
    Testing::cScriptCommandStage m_Script{m_Stage.GetWorld()};
    cGroup* m_Wing = nullptr;
    cGroup* m_Tug = nullptr;
    cGroup* m_Raiders = nullptr;
    cPlanet* m_Home = nullptr;
};

TEST_F(MarksAndEnds, GuardMarksNamesAndPassivity)
{
    m_Script.Call("SETENTITYGUARDBYAION('home')");
    m_Script.Statement("SETENTITYGUARDBYAION", {"entityid", "'wing'"});
    EXPECT_TRUE(m_Home->m_ForceGuardByAI);
    EXPECT_TRUE(m_Wing->m_ForceGuardByAI);
    m_Script.Call("SETENTITYGUARDBYAIOFF('WING')");
    EXPECT_FALSE(m_Wing->m_ForceGuardByAI);

    m_Script.Statement("SETENTITYNAME", {"entityid", "'Wing'", "name", "'Lance'"});
    EXPECT_EQ(m_Wing->GetName(), "Lance");
    EXPECT_EQ(m_Wing->GetStringID(), "wing");
    m_Script.Statement("SETENTITYNAME", {"entityid", "'Lance'", "name", "'x'"});
    m_Script.Call("SETENTITYNAME('Lance', 'y')");
    EXPECT_THAT(m_UI.m_Calls, testing::ElementsAre("system SetEntityName: Entity not found: \"lance\" - \"x\"",
                                                   "system SetEntityName: Entity not found: \"Lance\" - \"y\""));

    m_Script.Call("MAKEPASSIVE('raiders')");
    EXPECT_TRUE(m_Raiders->m_Disabled);
    EXPECT_FALSE(m_Raiders->m_AttackCapable);
    m_Script.Statement("MAKEACTIVE", {"entityid", "'raiders'"});
    EXPECT_FALSE(m_Raiders->m_Disabled);
    m_Script.Statement("MAKEINVULON", {"entityid", "'home'"});
    EXPECT_TRUE(m_Home->m_Invulnerable);
    // A group's flag reaches its present ships, also one made invulnerable on its own before.
    m_Raiders->GetFirstShip()->SetInvulnerable(true);
    m_Script.Call("MAKEINVULON('raiders')");
    for (const cShip* ship : m_Raiders->GetMembers())
        EXPECT_TRUE(ship->m_Invulnerable);
    m_Script.Statement("MAKEINVULOFF", {"entityid", "'RAIDERS'"});
    EXPECT_FALSE(m_Raiders->m_Invulnerable);
    for (const cShip* ship : m_Raiders->GetMembers())
        EXPECT_FALSE(ship->m_Invulnerable);
}

TEST_F(MarksAndEnds, TheTractorBeamJoinsTheLeadShipsOfTwoLiveGroups)
{
    m_Script.Call("SETTRACKTORBEAMON('tug', 'wing')");
    EXPECT_EQ(m_Tug->GetFirstShip()->m_TractorEffectEntityID, static_cast<int>(m_Wing->GetFirstShip()->GetID()));
    m_Script.Statement("SETTRACKTORBEAMON", {"entityid", "'wing'", "targetentityid", "'nothing'"});
    EXPECT_EQ(m_Wing->GetFirstShip()->m_TractorEffectEntityID, 0);
    m_Script.Statement("SETTRACKTORBEAMOFF", {"entityid", "'tug'"});
    EXPECT_EQ(m_Tug->GetFirstShip()->m_TractorEffectEntityID, 0);
}

TEST_F(MarksAndEnds, HeroesGoToThePoolAndSystemsAreSeenForAWhile)
{
    tProductPtr<cHero> hero(new cHero);
    hero->AssignNewID();
    hero->SetStringID("Ilse");
    hero->SetOwner(&m_Stage.Red());
    hero->m_InjureTime = 30;
    m_Script.Statement("MOVEHEROPOOL", {"heroid", "'ilse'"});
    EXPECT_EQ(hero->m_AssignMode, HERO_FREE);
    EXPECT_EQ(hero->m_InjureTime, 0);

    cSolarSystem& system = *m_Stage.GetWorld().m_SolarSystems[0];
    system.m_WhoCanSee_TimeArray.assign(m_Stage.GetWorld().m_Empires.size(), 0);
    m_Script.Statement("RECONSYSTEM", {"empireid", "'red'", "targetsystemid", "'vasal'"});
    EXPECT_EQ(system.m_WhoCanSee_TimeArray[m_Stage.Red().m_EmpireID], 30);
    m_Script.Call("RECONSYSTEM('red', 'vasal', 5)");
    EXPECT_EQ(system.m_WhoCanSee_TimeArray[m_Stage.Red().m_EmpireID], 5);
    EXPECT_EQ(system.m_WhoCanSee_TimeArray[m_Stage.Blue().m_EmpireID], 0) << "Blue is at war with Red";
}

TEST_F(MarksAndEnds, MusicHelpTopicsAndTheTypeTest)
{
    m_Script.Statement("SETMUSICLEVEL", {});
    m_Script.Call("SETMUSICLEVEL(2.7)");
    m_Script.Statement("SETMUSICLEVEL", {"level", "-1"});
    m_Script.Call("SETPRODUCTIONINFO(TRUE)");
    m_Script.Statement("SETRESEARCHINFO", {"value", "TRUE"});
    EXPECT_TRUE(cGameDataHolder::Get().m_HelpChapters[cGameDataHolder::HELP_PRODUCTION]);
    EXPECT_TRUE(cGameDataHolder::Get().m_HelpChapters[cGameDataHolder::HELP_RESEARCH]);
    m_Script.Statement("SETPRODUCTIONINFO", {});
    EXPECT_FALSE(cGameDataHolder::Get().m_HelpChapters[cGameDataHolder::HELP_PRODUCTION]);
    EXPECT_THAT(m_UI.m_Calls, testing::ElementsAre("music 1", "music 2", "music -1", "help", "help", "help"));

    const std::string type = m_Wing->GetFirstShip()->GetBase()->GetTypeName().Str();
    m_Wing->SetHidden(true);
    EXPECT_FALSE(m_Script.Bool("TYPEDESTROYED('RED', '" + type + "')")) << "a hidden ship still counts";
    EXPECT_TRUE(m_Script.Bool("TYPEDESTROYED('blue', 'no such type')"));
    EXPECT_TRUE(m_Script.Bool("TYPEDESTROYED('nobody at all', '" + type + "')"));
}
} // namespace
