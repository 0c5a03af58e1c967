#include "game/GameLogic/Campaign/CampaignFiles.h"

#include "COMMON/Platform/Os/Clock.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/Simulation.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/StarterContent.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(CampaignFiles, TheProposedNameCountsOnFromTheHighestNumberOfTheLevel)
{
    struct sCase
    {
        std::vector<CString> m_Existing;
        const char* m_Proposed;
    };
    const sCase cases[] = {
        {{}, "Mission4 001.cdat"},
        {{"Mission4 001.cdat", "Mission4 007.cdat"}, "Mission4 008.cdat"},
        {{"Mission41 002.cdat"}, "Mission4 003.cdat"},
        {{"mission4 009.cdat", "Mission4"}, "Mission4 001.cdat"},
        {{"Mission4 999.cdat"}, "Mission4 1000.cdat"},
        {{"Mission4 x.cdat", "Mission4    12.cdat"}, "Mission4 013.cdat"},
    };
    for (const sCase& test : cases)
        EXPECT_EQ(cCampaignFiles::ProposeName("Mission4", test.m_Existing), test.m_Proposed) << test.m_Proposed;
}

TEST(CampaignFiles, OnlyAPlainNameIsWrittenAndAFailureIsToldWhileTheCampaignGoesOn)
{
    Testing::UseStarterContent();
    cManualClock clock;
    cNullGraphics graphics;
    StartSimulation();
    std::filesystem::create_directories("Save/CampaignSave");
    for (const char* name : {"../x.cdat", "a/b.cdat", "a\\b.cdat", "", ".x.cdat", "c:d.cdat", "tab\tname.cdat"})
    {
        EXPECT_FALSE(cCampaignFiles::IsValidName(name)) << name;
        EXPECT_FALSE(cCampaignFiles::Save(name)) << name;
    }
    EXPECT_FALSE(cCampaignFiles::IsValidName(CString(std::string(cCampaignFiles::MAX_NAME_LENGTH + 1, 'a'))));
    EXPECT_FALSE(std::filesystem::exists("Save/x.cdat"));

    cGameDataHolder::Get().m_NextLevelName = "TestCampaignTwo";
    const CString proposed = cCampaignFiles::ProposeName("TestCampaignTwo");
    EXPECT_EQ(proposed, "TestCampaignTwo 001.cdat");
    ASSERT_TRUE(cCampaignFiles::Save(proposed));
    EXPECT_EQ(cCampaignFiles::ProposeName("TestCampaignTwo"), "TestCampaignTwo 002.cdat");

    std::filesystem::remove_all("Save/CampaignSave");
    EXPECT_FALSE(cCampaignFiles::Save("TestCampaignTwo 002.cdat")) << "no folder: told, not thrown";
}
