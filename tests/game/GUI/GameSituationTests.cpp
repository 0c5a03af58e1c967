#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/GUI/GameSituation.h"
#include "game/GameLogic/World.h"
#include "tests/game/Entities/Support/ShipStage.h"

#include <gtest/gtest.h>

using Testing::cCruiserStage;

TEST(GameSituation, NoLevelIsNoWorldForTheMusicOrTheSounds)
{
    const cMusicSituation music = cGameSituation::ForMusic();
    EXPECT_FALSE(music.m_HasWorld);
    EXPECT_EQ(music.m_Units, 0);
    const cSoundSituation sound = cGameSituation::ForSound("English");
    EXPECT_FALSE(sound.m_HasWorld);
    EXPECT_EQ(sound.m_Language, "English");
}

TEST(GameSituation, MusicCountsTheLocalPlayersGroupsAndThoseInCombat)
{
    cCruiserStage stage;
    cGroup& first = stage.MakeCruisers(stage.Red(), 2);
    cGroup& second = stage.MakeCruisers(stage.Red(), 1, {800, 0, 0});
    cGroup& enemy = stage.MakeCruisers(stage.Blue(), 1, {300, 0, 0});
    stage.StartScenario();
    cAIManager::Get().Rebuild(); // as a level's start does, once the groups have their ships
    ASSERT_EQ(stage.World().GetOwnEmpire(), &stage.Red());

    cMusicSituation music = cGameSituation::ForMusic();
    EXPECT_TRUE(music.m_HasWorld);
    EXPECT_EQ(music.m_Units, 2);
    EXPECT_EQ(music.m_Fighting, 0);
    EXPECT_FALSE(music.m_EnemyInRadar) << "no group has looked around yet";
    ASSERT_GT(first.GetRadarRange(), 300.0f) << "the enemy stands 300 from the first group";
    stage.Advance(0.2);
    EXPECT_TRUE(cGameSituation::ForMusic().m_EnemyInRadar);

    first.m_InBattleTimeWithoutFieldDamage = 3;
    enemy.m_InBattleTimeWithoutFieldDamage = 3;
    music = cGameSituation::ForMusic();
    EXPECT_EQ(music.m_Fighting, 1);

    second.m_InBattleTimeWithoutFieldDamage = 1;
    EXPECT_EQ(cGameSituation::ForMusic().m_Fighting, 2);

    // Green is allied: once the groups have looked around again, its group near ours is no enemy in radar.
    enemy.SetOwner(&stage.Green());
    stage.Advance(0.2);
    EXPECT_FALSE(cGameSituation::ForMusic().m_EnemyInRadar);
}
