#include "game/GameLogic/Save/DesyncState.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/System/Random.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "tests/COMMON/Factory/Support/SampleProducts.h"
#include "tests/Support/Sandbox.h"

#include "COMMON/Platform/Os/Directories.h"

#include <gmock/gmock.h>

#include <cstring>

using namespace Sample;
using testing::HasSubstr;

namespace
{
class DesyncState : public testing::Test
{
protected:
    DesyncState()
    {
        cProductHolder::Destroy();
        RegisterClasses();
    }

    void Launch(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_Tugs.push_back(Sample::Launch<cTug>());
            m_Tugs.back()->m_Fuel = static_cast<float>(i);
        }
    }

    /// The differences from the state taken before, as the other machine would report them.
    std::pair<bool, CString> CompareWith(const std::vector<std::byte>& other) const
    {
        CString report;
        const bool agree = cDesyncState::Compare(cDesyncState::Build(), other, report);
        return {agree, report};
    }

    static int CountLines(const CString& report, const char* start)
    {
        int count = 0;
        for (size_t at = report.Str().find(start); at != std::string::npos; at = report.Str().find(start, at + 1))
            ++count;
        return count;
    }

    std::vector<tProductPtr<cTug>> m_Tugs;
};
} // namespace

TEST_F(DesyncState, OneShipMovedAmongThreeThousandGivesOneDifference)
{
    Launch(3000);
    const std::vector<std::byte> other = cDesyncState::Build();
    EXPECT_EQ(other.size(), cDesyncState::HEADER_SIZE + 3000 * cDesyncState::RECORD_SIZE);
    EXPECT_EQ(CompareWith(other), std::make_pair(true, CString()));

    m_Tugs[1234]->m_Position.x = 5;
    const auto [agree, report] = CompareWith(other);
    EXPECT_FALSE(agree);
    EXPECT_EQ(CountLines(report, "Difference"), 1);
    EXPECT_THAT(report.Str(),
                testing::StartsWith(CStringFormat("Difference: EntityID = %d\n", m_Tugs[1234]->GetID()).Str()));
    EXPECT_THAT(report.Str(), HasSubstr(m_Tugs[1234]->DumpMembers().Str()));
    EXPECT_EQ(CountLines(report, "Only"), 0);
}

TEST_F(DesyncState, ProductsOnOneSideAndRandomChannelsAreNamed)
{
    Launch(5);
    const std::vector<std::byte> other = cDesyncState::Build();
    const int goneID = m_Tugs[2]->GetID();
    m_Tugs.erase(m_Tugs.begin() + 2);
    const auto extra = Sample::Launch<cBuoy>();
    RandomSetState(5, RandomGetState(5) + 1);
    RandomSetState(23, RandomGetState(23) + 1);
    RandomSetState(0, RandomGetState(0) + 1); // channel 0 is no part of the state

    const auto [agree, report] = CompareWith(other);
    EXPECT_FALSE(agree);
    EXPECT_EQ(report, CStringFormat("!!!!! Rand Seed Diff: 5 !!!!!\n!!!!! Rand Seed Diff: 23 !!!!!\n"
                                    "Only in the other: EntityID = %d\nOnly in mine: EntityID = %d\n",
                                    goneID, extra->GetID()));
}

TEST_F(DesyncState, CheckWordMakesTheWordsCancelOut)
{
    Launch(7);
    const std::vector<std::byte> state = cDesyncState::Build();
    ASSERT_TRUE(cDesyncState::IsWellFormed(state));
    uint32_t all = 0;
    for (size_t word = 0; word < state.size() / 4; ++word)
    {
        uint32_t value;
        std::memcpy(&value, state.data() + word * 4, 4);
        all ^= value;
    }
    EXPECT_EQ(all, 0u);
    EXPECT_NE(cDesyncState::Hash(state), cDesyncState::Hash(std::span(state).first(state.size() - 1)));
    EXPECT_FALSE(cDesyncState::IsWellFormed(std::span(state).first(state.size() - 1)));
    EXPECT_FALSE(cDesyncState::IsWellFormed(std::span(state).first(cDesyncState::HEADER_SIZE - 4)));
}

TEST_F(DesyncState, OnlyADifferenceIsLoggedAndAnswersHoldEvenWhenTheLogCannotBeWritten)
{
    Launch(3);
    const cGameSection other(0, cDesyncState::Build());
    m_Tugs[0]->m_Crew = 9;
    const cGameSection mine(0, cDesyncState::Build());

    EXPECT_FALSE(cSaveGame::CompareDesyncStates(&mine, &other, "desync.log"));
    const std::string log = Testing::ReadFile(Os::LogDirectory() / "desync.log");
    EXPECT_THAT(log, testing::StartsWith(std::string(82, '*') + "\n" + std::string(82, '*') + "\nDifference"));
    EXPECT_TRUE(cSaveGame::CompareDesyncStates(&mine, &mine, "desync.log"));
    EXPECT_EQ(Testing::ReadFile(Os::LogDirectory() / "desync.log"), log) << "states that agree add nothing";

    // A log in a place that cannot be written changes no answer.
    EXPECT_FALSE(cSaveGame::CompareDesyncStates(&mine, &other, "no/such/folder/desync.log"));
    EXPECT_TRUE(cSaveGame::CompareDesyncStates(&mine, &mine, "no/such/folder/desync.log"));

    // Without both states there is nothing to compare.
    const cGameSection damaged(0, std::span(mine.GetData()).first(10));
    EXPECT_TRUE(cSaveGame::CompareDesyncStates(&mine, nullptr, "desync.log"));
    EXPECT_TRUE(cSaveGame::CompareDesyncStates(&mine, &damaged, "desync.log"));
}
