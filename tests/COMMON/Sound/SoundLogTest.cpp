#include "COMMON/Sound/SoundLog.h"

#include "tests/Support/Sandbox.h"

#include <gtest/gtest.h>

TEST(SoundLog, HoldsTheBannerAndWhatWasPrintedSinceItWasLastOpened)
{
    cSoundLog log;
    log.Print("too early");
    log.Open();
    log.Print("of an earlier run");
    log.Open();
    log.Print("%d voices", 3);
    log.Print("%s", std::string(300, 'x'));
    log.Close();
    log.Print("too late");

    const std::string rule = std::string(50, '*') + '\n';
    EXPECT_EQ(Testing::ReadFile("ludra.log"), rule + "************* LUDRA LOG SYSTEM START *************\n" + rule +
                                                  "3 voices\n" + std::string(255, 'x') + '\n');
}
