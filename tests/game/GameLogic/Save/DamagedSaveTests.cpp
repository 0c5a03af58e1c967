#include "COMMON/Datatypes/Exception.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/System/Random.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Save/DesyncState.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/Simulation.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/StarterContent.h"
#include "tests/game/GameLogic/Support/SaveImages.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>

using testing::HasSubstr;
using namespace Testing;

namespace
{
constexpr int STEP_MS = 50;

/// A level in play half a minute in, with its save, over which damaged copies of that save are loaded.
class DamagedSave : public testing::TestWithParam<const char*>
{
protected:
    DamagedSave()
    {
        UseStarterContent();
        StartSimulation();
        cGame::Get();
        RandomSeed(1);
        std::filesystem::create_directories("Save");
        cGame::Get().StartLevel(CStringFormat("game_inf/Levels/%s/level.inf", GetParam()), 2, 1, 0, "");
        cGame::Get().StartPlay();
        Play(30'000);
        cGame::Get().SaveGame("Save/good.dat");
        m_Sections = SplitSave(InflateSave(ReadFile("Save/good.dat")));
    }

    ~DamagedSave() override
    {
        if (cGame* game = cGame::GetIfExists())
            game->CloseWorld();
    }

    void Play(int milliseconds)
    {
        for (int ms = 0; ms < milliseconds && cGame::Get().GetWorld(); ms += STEP_MS)
        {
            m_Clock.Advance(std::chrono::milliseconds(STEP_MS));
            AnimTimerServer().Refresh();
            GameTimerServer().Refresh();
        }
    }

    /// The save with the content of one section replaced.
    std::string With(size_t index, std::string content) const
    {
        auto sections = m_Sections;
        sections[index].second = std::move(content);
        return DeflateSave(JoinSave(sections));
    }

    static uint64_t StateHash() { return cDesyncState::Hash(cDesyncState::Build()); }

    /// Loads the file over the running game: refused with the file named and the running game as it was, or loaded
    /// and played on. Then a game is running again for the next.
    void LoadOverRunningGame(const std::string& bytes, const std::string& what)
    {
        SCOPED_TRACE(what);
        WriteFile("Save/damaged.dat", bytes);
        const cWorld* world = cGame::Get().GetWorld();
        ASSERT_NE(world, nullptr);
        const uint64_t hash = StateHash();
        try
        {
            cGame::Get().LoadGame("Save/damaged.dat", 1);
            ASSERT_NE(cGame::Get().GetWorld(), nullptr);
            cGame::Get().Unfreeze();
            Play(5'000);
            ++m_Loaded;
        }
        catch (const cFileException& error)
        {
            EXPECT_THAT(error.what(), HasSubstr("Save/damaged.dat"));
            EXPECT_EQ(cGame::Get().GetWorld(), world) << error.what();
            EXPECT_EQ(StateHash(), hash) << error.what();
            ++m_Refused;
        }
        if (cGame::Get().GetWorld() != world)
            cGame::Get().LoadGame("Save/good.dat", 1);
    }

    cManualClock m_Clock;
    cNullGraphics m_Graphics;
    std::vector<std::pair<uint32_t, std::string>> m_Sections;
    int m_Loaded = 0;
    int m_Refused = 0;
};
} // namespace

TEST_P(DamagedSave, EverySectionSpoiledIsRefusedBeforeTheRunningGameEndsOrLoadsAndPlaysOn)
{
    std::mt19937 random(7);
    for (size_t index = 0; index < m_Sections.size(); ++index)
    {
        const auto& [type, content] = m_Sections[index];
        std::string noise(content.size(), '\0');
        for (char& byte : noise)
            byte = static_cast<char>(random());
        const std::pair<const char*, std::string> damages[] = {
            {"one byte", "\x01"},
            {"emptied", ""},
            {"halved", content.substr(0, content.size() / 2)},
            {"random", noise},
        };
        for (const auto& [damage, spoiled] : damages)
            LoadOverRunningGame(With(index, spoiled), CStringFormat("section %u %s", type, damage).Str());
    }
    EXPECT_GT(m_Refused, 0);
    EXPECT_GT(m_Loaded, 0) << "the timer order, the computer player's view, the random channels and the clock are "
                              "not needed";
}

TEST_P(DamagedSave, ProductsCutAnywhereAreRefusedWithTheRunningGameAsItWas)
{
    // Each cut stops the revival at another product, part of whose own products came back beside the running game.
    // None of them ever started or was linked, and each goes without reaching through the links that it lacks, or
    // anything of the running game.
    constexpr size_t CUTS = 48;
    size_t products = 0;
    while (m_Sections[products].first != cSaveGame::SECTION_PRODUCTS)
        ++products;
    const std::string& content = m_Sections[products].second;
    for (size_t cut = 1; cut < CUTS; ++cut)
    {
        // A cut that falls between two records leaves a shorter game, which loads.
        LoadOverRunningGame(With(products, content.substr(0, content.size() * cut / CUTS)),
                            CStringFormat("cut at %zu of %zu", cut, CUTS).Str());
    }
    EXPECT_GT(m_Refused, static_cast<int>(CUTS * 3 / 4));
}

TEST_P(DamagedSave, AWorldValueThatDoesNotReadIsRefusedWithTheRunningGameAsItWas)
{
    // The world's block is whole, but the name of its level file has lost its end: the record's length passes the
    // block's check, its value only the world's own load.
    const auto section = [&](uint32_t type) -> std::string& {
        return std::ranges::find(m_Sections, type, &std::pair<uint32_t, std::string>::first)->second;
    };
    const std::string& names = section(cSaveGame::SECTION_NAMES);
    uint16_t number = UINT16_MAX;
    for (size_t at = 4; at < names.size() && number == UINT16_MAX;)
    {
        const std::string name = names.c_str() + at;
        at += name.size() + 1;
        if (name == "ScenarioFileName")
            std::memcpy(&number, names.data() + at, sizeof number);
        at += sizeof(uint32_t);
    }
    ASSERT_NE(number, UINT16_MAX);

    std::string products = section(cSaveGame::SECTION_PRODUCTS);
    uint32_t blockSize = 0;
    std::memcpy(&blockSize, products.data(), sizeof blockSize);
    bool spoiled = false;
    for (size_t at = sizeof blockSize; at < blockSize && !spoiled;)
    {
        uint16_t length = 0, name = 0;
        std::memcpy(&length, products.data() + at, sizeof length);
        std::memcpy(&name, products.data() + at + 2, sizeof name);
        if (name == number)
        {
            std::memset(products.data() + at + 4, 'x', length);
            spoiled = length > 0;
        }
        at += 4 + length;
    }
    ASSERT_TRUE(spoiled);
    auto sections = m_Sections;
    std::ranges::find(sections, cSaveGame::SECTION_PRODUCTS, &std::pair<uint32_t, std::string>::first)->second =
        products;
    LoadOverRunningGame(DeflateSave(JoinSave(sections)), "world's level file");
    EXPECT_EQ(m_Refused, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, DamagedSave, testing::Values("Tarrow", "TestScriptsAF"));
