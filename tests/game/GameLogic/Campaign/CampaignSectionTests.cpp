#include "game/GameLogic/GameDataHolder.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/Version.h"
#include "game/EntityAssistantClasses/HeroSkill.h"
#include "game/EntityAssistantClasses/ModifierPair.h"
#include "game/GameLogic/Campaign/GroupHolder.h"
#include "game/GameLogic/Campaign/HeroHolder.h"
#include "game/GameLogic/Campaign/InventionHolder.h"
#include "game/GameLogic/Campaign/MineableAsteroidHolder.h"
#include "game/GameLogic/Campaign/PlanetHolder.h"
#include "game/GameLogic/Campaign/SystemSlot.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/Simulation.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Support/StarterContent.h"

#include <gmock/gmock.h>

#include <filesystem>

using Holder = cGameDataHolder;

namespace
{
constexpr const char* FILE_NAME = "Save/CampaignSave/trip.cdat";

/// A campaign data file as a program of that save version writes one: the version, no names, the section.
std::string CampaignImage(int version, std::span<const std::byte> content)
{
    cByteWriter writer;
    writer.Write<uint32_t>(cSaveGame::SECTION_VERSION);
    writer.Write<uint32_t>(sizeof(int32_t));
    writer.Write<int32_t>(version);
    writer.Write<uint32_t>(cSaveGame::SECTION_NAMES);
    writer.Write<uint32_t>(sizeof(uint32_t));
    writer.Write<uint32_t>(0);
    writer.Write<uint32_t>(cSaveGame::SECTION_CAMPAIGN);
    writer.Write<uint32_t>(static_cast<uint32_t>(content.size()));
    writer.WriteBytes(content);
    const auto bytes = writer.GetBytes();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::unique_ptr<Holder::cGroupHolder> GroupRecord(const CString& id, int ships)
{
    auto record = std::make_unique<Holder::cGroupHolder>();
    record->m_StringID = id;
    record->m_Title = "Corvette - " + id;
    record->m_ShipType = "game_inf/bases/corvette.inf";
    record->m_OwnerStringID = "blue";
    record->m_Position = {1, 2, 3};
    record->m_ShipCount = ships;
    record->m_XP = 12.5F;
    record->m_Rank = 2;
    record->m_MineBase = true;
    record->m_MineID = "ore";
    record->m_MineCapacity = 300;
    return record;
}

/// The campaign's state in the game's own product classes, read from and written to files in the sandbox.
class CampaignSection : public testing::Test
{
protected:
    CampaignSection()
    {
        Testing::UseStarterContent();
        StartSimulation();
        cGame::Get();
        std::filesystem::create_directories("Save/CampaignSave");
    }

    /// A holder whose every list holds a record of each kind.
    static void Fill(Holder& holder)
    {
        holder.m_Difficulty = 2;
        holder.m_LevelName = "First";
        holder.m_NextLevelName = "Second";
        holder.m_PlayerSolarSystem = "solace";
        holder.m_PlayerStartPos = {4, 5, 6};
        holder.m_TransferSquadsNr = 3;
        holder.m_CarriedResearchPoints = 77;
        holder.m_ResearchLimit = 20000;
        holder.m_CampaignTime = 321.5F;
        holder.m_HelpChapters[Holder::HELP_SPYING] = true;
        holder.m_HelpChapters[Holder::HELP_RESEARCH] = false;
        holder.m_CarriedGroups.push_back(GroupRecord("vanguard", 3));

        auto hero = std::make_unique<Holder::cHeroHolder>();
        hero->m_StringID = "admiral";
        hero->m_Name = "Admiral Tarn";
        hero->m_Head = "head2";
        hero->m_Rank = 4;
        hero->m_MainHero = true;
        hero->m_AssignedID = "vanguard";
        hero->m_UpkeepMultiplier = 1.5F;
        hero->m_Type = 2;
        hero->m_FaceType = 3;
        hero->m_Skills.emplace_back(new cHeroSkill);
        hero->m_Skills.back()->m_Name = "FLEET_DRILL";
        hero->m_Skills.back()->m_AreaOfEffect = 1;
        holder.m_CarriedHeroes.push_back(std::move(hero));

        auto invention = std::make_unique<Holder::cInventionHolder>();
        invention->m_StringID = "shields";
        invention->m_OwnerStringID = "red";
        invention->m_State = 4;
        invention->m_RemainingResearchCapacity = 120.5F;
        invention->m_ProtoType = true;
        holder.m_CarriedInventions.push_back(std::move(invention));

        Holder::cScriptVariable variable;
        variable.m_Name = "met_the_envoy";
        variable.m_Value = cScriptValue(tVec3<float>(1, 2, 3));
        variable.m_Limit = 9;
        variable.m_IsCounting = true;
        holder.AddSavedVariable(variable);
        variable.m_Name = "envoy_name";
        variable.m_Value = cScriptValue("Ilse");
        holder.AddSavedVariable(variable);
        holder.m_ReservedTexts = {"kept"};

        Holder::cSystemSlot& slot = holder.TakeSlot(3);
        slot.m_Filled = true;
        slot.m_Groups.push_back(GroupRecord("picket", 1));
        auto planet = std::make_unique<Holder::cPlanetHolder>();
        planet->m_StringID = "haven";
        planet->m_Tax = 7;
        planet->m_Buildings = {"mine", "dock"};
        slot.m_Planets.push_back(std::move(planet));
        auto asteroid = std::make_unique<Holder::cMineableAsteroidHolder>();
        asteroid->m_StringID = "ore";
        asteroid->m_Capacity = 1234;
        asteroid->m_SolarSystemStringID = "solace";
        slot.m_Asteroids.push_back(std::move(asteroid));
    }
};
} // namespace

TEST_F(CampaignSection, EveryRecordKeepsItsFieldsThroughACampaignDataFile)
{
    Fill(cGameDataHolder::Get());
    cSaveGame::Get().SaveCampaignFile(FILE_NAME);
    cGameDataHolder::Destroy();
    cSaveGame::Get().LoadCampaignFile(FILE_NAME);

    const Holder& holder = cGameDataHolder::Get();
    EXPECT_EQ(holder.m_Difficulty, 2);
    EXPECT_EQ(holder.m_LevelName, CString("First"));
    EXPECT_EQ(holder.m_NextLevelName, CString("Second"));
    EXPECT_EQ(holder.m_PlayerStartPos, (tVec3<float>{4, 5, 6}));
    EXPECT_EQ(holder.m_TransferSquadsNr, 3);
    EXPECT_EQ(holder.m_CarriedResearchPoints, 77);
    EXPECT_EQ(holder.m_ResearchLimit, 20000);
    EXPECT_FLOAT_EQ(holder.m_CampaignTime, 321.5F);
    EXPECT_THAT(holder.m_HelpChapters, testing::ElementsAre(true, true, false));

    ASSERT_EQ(holder.m_CarriedGroups.size(), 1u);
    const Holder::cGroupHolder& group = *holder.m_CarriedGroups[0];
    EXPECT_EQ(group.m_Title, CString("Corvette - vanguard"));
    EXPECT_EQ(group.m_ShipCount, 3);
    EXPECT_FLOAT_EQ(group.m_XP, 12.5F);
    EXPECT_EQ(group.m_MineID, CString("ore"));
    EXPECT_FLOAT_EQ(group.m_MineCapacity, 300);

    ASSERT_EQ(holder.m_CarriedHeroes.size(), 1u);
    const Holder::cHeroHolder& hero = *holder.m_CarriedHeroes[0];
    EXPECT_EQ(hero.m_Head, CString("head2"));
    EXPECT_EQ(hero.m_AssignedID, CString("vanguard"));
    EXPECT_FLOAT_EQ(hero.m_UpkeepMultiplier, 1.5F);
    EXPECT_EQ(hero.m_Type, 2);
    EXPECT_EQ(hero.m_FaceType, 3);
    ASSERT_EQ(hero.m_Skills.size(), 1u);
    EXPECT_EQ(hero.m_Skills[0]->m_Name, CString("FLEET_DRILL"));
    EXPECT_EQ(hero.m_Skills[0]->m_AreaOfEffect, 1);

    ASSERT_EQ(holder.m_CarriedInventions.size(), 1u);
    EXPECT_EQ(holder.m_CarriedInventions[0]->m_State, 4);
    EXPECT_FLOAT_EQ(holder.m_CarriedInventions[0]->m_RemainingResearchCapacity, 120.5F);
    EXPECT_TRUE(holder.m_CarriedInventions[0]->m_ProtoType);

    ASSERT_EQ(holder.m_SavedVariables.size(), 2u);
    EXPECT_EQ(holder.m_SavedVariables[0].m_Value.GetVector(), (tVec3<float>{1, 2, 3}));
    EXPECT_EQ(holder.m_SavedVariables[0].m_Limit, 9);
    EXPECT_TRUE(holder.m_SavedVariables[0].m_IsCounting);
    EXPECT_TRUE(holder.m_SavedVariables[0].m_IsStopped);
    EXPECT_EQ(holder.m_SavedVariables[1].m_Value.GetString(), CString("Ilse"));
    EXPECT_EQ(holder.m_ReservedTexts, std::vector<CString>{"kept"});

    ASSERT_EQ(holder.m_Slots.size(), 1u);
    const Holder::cSystemSlot& slot = *holder.m_Slots[0];
    EXPECT_EQ(slot.m_Number, 3);
    EXPECT_TRUE(slot.m_Filled);
    ASSERT_EQ(slot.m_Groups.size(), 1u);
    EXPECT_EQ(slot.m_Groups[0]->m_StringID, CString("picket"));
    ASSERT_EQ(slot.m_Planets.size(), 1u);
    EXPECT_EQ(slot.m_Planets[0]->m_Buildings, (std::vector<CString>{"mine", "dock"}));
    ASSERT_EQ(slot.m_Asteroids.size(), 1u);
    EXPECT_EQ(slot.m_Asteroids[0]->m_SolarSystemStringID, CString("solace"));
}

TEST_F(CampaignSection, AnEmptyHolderWritesTheShortestSection)
{
    cGameDataHolder holder;
    holder.m_ResearchLimit = -1;
    cByteWriter writer;
    holder.Save(writer);
    const auto bytes = writer.GetBytes();
    // 92 bytes of campaign state, each empty text one zero and each empty list its count, then the research limit.
    ASSERT_EQ(bytes.size(), 96u);
    cByteReader limit(bytes.subspan(92), "section");
    EXPECT_EQ(limit.Read<int32_t>(), -1);
}

// A file of an older program lacks the fields that came later: they keep the running holder's value or take the
// old programs' one.
TEST_F(CampaignSection, AFileOfAnOlderVersionLeavesOutWhatThatVersionLacked)
{
    Holder& running = cGameDataHolder::Get();
    running.m_LevelName = "Running";
    running.m_GameMode = 3;
    running.m_PauseMode = 2;
    running.m_CarriedInventions.push_back(std::make_unique<Holder::cInventionHolder>());

    cByteWriter content;
    content.Write<int32_t>(1); // campaign
    content.Write<int32_t>(1); // difficulty
    content.WriteZString("Next");
    for (int flag = 0; flag < 3; ++flag)
        content.Write<uint8_t>(0);
    content.Write<int32_t>(2);
    content.Write<int32_t>(1);
    content.Write<uint8_t>(0);
    content.Write<int32_t>(50);
    content.WriteZString("solace");
    content.Write(tVec3<float>{1, 1, 1});
    for (int list = 0; list < 5; ++list) // groups, heroes, the unused count, variables, texts
        content.Write<uint32_t>(0);
    content.Write<uint32_t>(1); // one slot: its number, its groups and planets, and no more
    content.Write<int32_t>(6);
    content.Write<uint32_t>(0);
    content.Write<uint32_t>(0);
    content.Write<int32_t>(4); // random events
    Testing::WriteFile(FILE_NAME, CampaignImage(9, content.GetBytes()));
    cSaveGame::Get().LoadCampaignFile(FILE_NAME);

    EXPECT_EQ(running.m_NextLevelName, CString("Next"));
    EXPECT_EQ(running.m_LevelName, CString("Running"));
    EXPECT_EQ(running.m_GameMode, 3);
    EXPECT_EQ(running.m_CarriedInventions.size(), 1u) << "a version 9 file holds no research";
    EXPECT_EQ(running.m_RandomEvents, 4);
    EXPECT_EQ(running.m_PauseMode, 0);
    EXPECT_TRUE(running.m_RandomHeroes);
    EXPECT_TRUE(running.m_LoseAutomaticly);
    ASSERT_EQ(running.m_Slots.size(), 1u);
    EXPECT_EQ(running.m_Slots[0]->m_Number, 6);
    EXPECT_FALSE(running.m_Slots[0]->m_Filled);
}

TEST(CampaignGroupRecord, TheTitleAndTheDeployedFlagCameInLaterVersions)
{
    struct cCase
    {
        int m_Version;
        const char* m_Title;
        bool m_Deployed;
    };
    for (const cCase& test : {cCase{11, "", true}, cCase{12, "late", true}, cCase{25, "late", false},
                              cCase{26, "late", false}, cCase{cVersion::SAVE_VERSION, "late", false}})
    {
        SCOPED_TRACE(test.m_Version);
        cByteWriter writer;
        writer.Write<uint8_t>(1);
        writer.WriteZString("vanguard");
        writer.WriteZString("Vanguard");
        if (test.m_Version >= 26)
            writer.WriteZString("early");
        writer.WriteZString("corvette");
        writer.WriteZString("blue");
        writer.Write(tVec3<float>{1, 2, 3});
        writer.WriteZString("wedge");
        writer.Write<int32_t>(3);
        writer.Write(5.0F);
        writer.Write<int32_t>(2);
        writer.Write<uint8_t>(0);
        writer.WriteZString("");
        writer.Write(0.0F);
        if (test.m_Version >= 12)
            writer.WriteZString("late");
        if (test.m_Version >= 13)
            writer.Write<uint8_t>(0);

        cByteReader reader(writer.GetBytes(), "record");
        Holder::cGroupHolder record;
        record.Load(reader, test.m_Version);
        EXPECT_TRUE(reader.IsAtEnd());
        EXPECT_EQ(record.m_Title, CString(test.m_Title));
        EXPECT_EQ(record.m_Deployed, test.m_Deployed);
        EXPECT_EQ(record.m_Formation, CString("wedge"));
        EXPECT_EQ(record.m_ShipCount, 3);
    }
}

TEST(CampaignGroupRecord, ShipsAreOfTheTypeThatTheFirstShipsDefinitionNames)
{
    Holder::cGroupHolder record;
    for (const auto& [type, name] : std::initializer_list<std::pair<const char*, const char*>>{
             {"game_inf/bases/cruiser.inf", "cruiser"}, {"Corvette", "Corvette"}, {"bases\\Fighter.inf", "Fighter"}})
    {
        record.m_ShipType = type;
        EXPECT_EQ(record.GetShipTypeName(), CString(name));
    }
}

TEST(CampaignSlots, TheNextFreeNumberFollowsTheHighest)
{
    cGameDataHolder holder;
    EXPECT_EQ(holder.GetNextFreeSlotNumber(), 1);
    holder.TakeSlot(3);
    holder.TakeSlot(7);
    holder.TakeSlot(3);
    EXPECT_EQ(holder.m_Slots.size(), 2u);
    EXPECT_EQ(holder.GetNextFreeSlotNumber(), 8);
}

// A damaged campaign data file, from the disk or from the host of a network game, is refused by its name, and the
// running campaign goes on as it was.
TEST_F(CampaignSection, ADamagedFileIsRefusedByNameAndChangesNothing)
{
    Holder& running = cGameDataHolder::Get();
    running.m_CarriedGroups.push_back(GroupRecord("vanguard", 3));
    cByteWriter good;
    running.Save(good);
    running.m_Difficulty = 1;
    running.m_CarriedGroups[0]->m_StringID = "kept";

    // Where the carried groups' count and the first group's ship count lie in a section whose texts are empty.
    constexpr size_t GROUP_COUNT_AT = 43;
    constexpr size_t SHIP_COUNT_AT = GROUP_COUNT_AT + 4 + 1 + 9 + 1 + 20 + 28 + 5 + 12 + 1;
    const auto patched = [&](size_t at, uint32_t value) {
        std::vector<std::byte> bytes(good.GetBytes().begin(), good.GetBytes().end());
        std::memcpy(&bytes[at], &value, sizeof(value));
        return CampaignImage(cVersion::SAVE_VERSION, bytes);
    };
    const std::string whole = CampaignImage(cVersion::SAVE_VERSION, good.GetBytes());
    cByteReader undamaged(good.GetBytes(), "good");
    ASSERT_NO_THROW(cGameDataHolder().Load(undamaged, cVersion::SAVE_VERSION));

    const std::string unknownState = [] {
        Holder other;
        other.m_CarriedInventions.push_back(std::make_unique<Holder::cInventionHolder>());
        other.m_CarriedInventions[0]->m_State = 9;
        cByteWriter writer;
        other.Save(writer);
        return CampaignImage(cVersion::SAVE_VERSION, writer.GetBytes());
    }();

    const std::pair<const char*, std::string> damages[] = {
        {"cut short", whole.substr(0, whole.size() - 30)},
        {"an invention in a state that no invention has", unknownState},
        {"a count of groups that the section cannot hold", patched(GROUP_COUNT_AT, 0x7FFFFFFF)},
        {"a group of thousands of ships", patched(SHIP_COUNT_AT, 5000)},
        {"a section of an unknown type", whole + std::string("\x09\0\0\0\0\0\0\0", 8)},
    };
    for (const auto& [damage, image] : damages)
    {
        SCOPED_TRACE(damage);
        Testing::WriteFile(FILE_NAME, image);
        try
        {
            cSaveGame::Get().LoadCampaignFile(FILE_NAME);
            ADD_FAILURE() << "loaded";
        }
        catch (const cFileException& error)
        {
            EXPECT_EQ(error.GetFileName(), CString(FILE_NAME));
        }
        EXPECT_EQ(running.m_Difficulty, 1);
        ASSERT_EQ(running.m_CarriedGroups.size(), 1u);
        EXPECT_EQ(running.m_CarriedGroups[0]->m_StringID, CString("kept"));
    }
}
