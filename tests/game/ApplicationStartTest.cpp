#include "game/Application.h"

#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/System/CommandLine.h"
#include "game/GameLogic/Game.h"
#include "game/Settings/GameParameters.h"
#include "tests/game/Entities/Support/StarterContent.h"

#include <gtest/gtest.h>

TEST(Application, ALevelNamedOnTheCommandLineStartsOnTheClockOfEveryOtherStart)
{
    Testing::UseStarterContent();
    cCommandLine::Get().SetText("/StartLevel game_inf/Levels/Tarrow/level.inf");
    cGameParameters::Get().Load();
    cApplication& application = cApplication::Get();
    application.SkipStartScreen = true;
    application.NoSound = true;
    application.OpenWindow();
    application.SystemInit();
    application.StartGame();
    ASSERT_TRUE(cGame::Get().GetWorld());

    // A level's start sets the game clock back, so that its channels run first in the order of their numbers, as
    // they do after the start of a session, of the next mission or of a restart; a program that has not started a
    // level yet holds them the other way round.
    const cTimerServer::cClock clock = GameTimerServer().GetClock();
    EXPECT_EQ(clock.m_Time, 0);
    ASSERT_FALSE(clock.m_Channels.empty());
    EXPECT_EQ(clock.m_Channels.front().m_Channel, 0);
    EXPECT_EQ(clock.m_Channels.back().m_Channel, static_cast<int>(clock.m_Channels.size()) - 1);

    // The level goes while the servers that its groups lean on still stand, as the program's own end takes it down.
    cGame::Get().CloseWorld();
}
