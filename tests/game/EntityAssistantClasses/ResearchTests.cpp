#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "game/Entities/Empire/Invention.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/GameLogic/GameUI.h"
#include "tests/game/Entities/Empire/Support/EmpireWorld.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using testing::ElementsAre;

namespace
{
class Research : public testing::Test
{
protected:
    Research()
    {
        m_World.AddRace("HUMAN");
        m_Empire = &m_World.AddEmpire("red", EMPIRE_STATE_COMPUTER);
        m_World.GetWorld().SetOwnEmpire(m_Empire);
        ResetGameUI();
    }

    ~Research() override { ResetGameUI(); }

    cInvention& Make(const char* stringID, int state = INVENTION_LISTED)
    {
        m_Inventions.emplace_back(new cInvention);
        cInvention& invention = *m_Inventions.back();
        invention.AssignNewID();
        invention.SetStringID(stringID);
        invention.SetOwner(m_Empire);
        invention.m_State = state;
        invention.m_FullResearchCapacity = invention.m_RemainingResearchCapacity = 100;
        return invention;
    }

    cResearch& GetResearch() { return *m_Empire->GetResearch(); }

    cEmpireWorld m_World;
    cEmpire* m_Empire;
    std::vector<tProductPtr<cInvention>> m_Inventions;
};
} // namespace

TEST_F(Research, RemovingAnEntryKeepsTheOrderOrMovesTheLastIntoItsPlace)
{
    cInvention& a = Make("a");
    cInvention& b = Make("b");
    cInvention& c = Make("c");
    cInvention& d = Make("d");
    cResearch& research = GetResearch();
    research.m_Queue = {&a, &b, &c, &d};
    research.RemoveInvention(1, false);
    EXPECT_THAT(research.m_Queue, ElementsAre(&a, &d, &c));
    research.m_Queue = {&a, &b, &c, &d};
    research.RemoveInvention(1, true);
    EXPECT_THAT(research.m_Queue, ElementsAre(&a, &c, &d));

    // Only an ordered removal of the last entry tells the player that the queue ran empty.
    research.m_Queue = {&a};
    research.RemoveInvention(0, false);
    EXPECT_TRUE(NullGameUI().GetGeneralMessages().empty());
    research.m_Queue = {&a};
    research.RemoveInvention(0, true);
    EXPECT_THAT(NullGameUI().GetGeneralMessages(), ElementsAre("#iGAMESTUFF_012a#"));
}

TEST_F(Research, AQueueOfNothingResearchableEndsEmptyAndStartsNothing)
{
    cInvention& done = Make("done", INVENTION_RESEARCHED);
    cInvention& listed = Make("listed", INVENTION_LISTED);
    cResearch& research = GetResearch();
    research.StartNextInvention();
    EXPECT_TRUE(NullGameUI().GetGeneralMessages().empty()) << "an empty queue says nothing";

    research.m_Queue = {&done, &listed};
    research.StartNextInvention();
    EXPECT_TRUE(research.m_Queue.empty());
    EXPECT_EQ(research.m_PendingStart, nullptr);
    EXPECT_EQ(listed.m_State, INVENTION_LISTED);
    EXPECT_THAT(NullGameUI().GetGeneralMessages(), ElementsAre("#iGAMESTUFF_012a#"));

    // A reference that a load could not resolve blocks the head of the queue.
    research.m_Queue = {nullptr, &listed};
    research.StartNextInvention();
    EXPECT_EQ(research.m_Queue.size(), 2U);
}

TEST_F(Research, ResearchedSpecialInventionsRaiseTheTerraformingLevel)
{
    const struct
    {
        std::vector<const char*> m_Researched;
        int m_Level;
        bool m_Auto;
    } cases[] = {
        {{}, 1, false},
        {{"bio_adv06", "bio_adv05"}, 3, false},
        {{"bio_adv05", "bio_adv06"}, 3, false},
        {{"bio_had03", "bio_had02"}, 5, false},
        {{"code_auto_terra", "bio_adv05"}, 5, true},
    };
    for (const auto& test : cases)
    {
        m_Inventions.clear();
        GetResearch().m_TerraformLevel = 1;
        GetResearch().m_AutoTerraform = false;
        for (const char* id : test.m_Researched)
            Make(id, INVENTION_RESEARCHED);
        Make("bio_had04", INVENTION_LISTED);
        GetResearch().RefreshInventions();
        EXPECT_EQ(GetResearch().m_TerraformLevel, test.m_Level) << test.m_Researched.size();
        EXPECT_EQ(GetResearch().m_AutoTerraform, test.m_Auto);
    }

    // A prototype counts as researched though its state is below.
    m_Inventions.clear();
    GetResearch().m_TerraformLevel = 1;
    Make("bio_had02", INVENTION_LISTED).m_ProtoType = 1;
    GetResearch().RefreshInventions();
    EXPECT_EQ(GetResearch().m_TerraformLevel, 4);
}

TEST_F(Research, SavedStateComesBackWithItsInventions)
{
    cInvention& current = Make("current", INVENTION_UNDER_RESEARCH);
    cInvention& queued = Make("queued", INVENTION_RESEARCHABLE);
    cResearch& research = GetResearch();
    research.m_Areas = {{"Weapons", {"Lasers", "Missiles"}}, {"Planets", {}}};
    research.m_AreaCount = 2;
    research.m_TerraformLevel = 3;
    research.m_AutoTerraform = true;

    cByteWriter idle;
    research.Save(idle);
    EXPECT_EQ(cByteReader(idle.GetBytes(), "idle").Read<int32_t>(), -1) << "nothing under research";

    research.m_CurrentInvention = &current;
    research.m_Queue = {&queued, nullptr};
    cByteWriter writer;
    research.Save(writer);

    cEmpire& other = m_World.AddEmpire("blue", EMPIRE_STATE_COMPUTER);
    cResearch& loaded = *other.GetResearch();
    cByteReader reader(writer.GetBytes(), "research");
    loaded.Load(reader);
    EXPECT_EQ(reader.GetRemaining(), 0U);
    loaded.ResolveReferences();
    EXPECT_EQ(loaded.m_CurrentInvention, &current);
    EXPECT_THAT(loaded.m_Queue, ElementsAre(&queued, nullptr));
    ASSERT_EQ(loaded.m_Areas.size(), 2U);
    EXPECT_EQ(loaded.m_Areas[0].m_Name, "Weapons");
    EXPECT_THAT(loaded.m_Areas[0].m_SubAreaNames, ElementsAre("Lasers", "Missiles"));
    EXPECT_EQ(loaded.m_AreaCount, 2);
    EXPECT_EQ(loaded.m_TerraformLevel, 3);
    EXPECT_TRUE(loaded.m_AutoTerraform);

    // An invention that is gone by the time of the load leaves its place empty.
    const int id = queued.GetID();
    cByteReader again(writer.GetBytes(), "research");
    loaded.Load(again);
    std::erase_if(m_Inventions, [id](const auto& invention) { return invention->GetID() == id; });
    loaded.ResolveReferences();
    EXPECT_THAT(loaded.m_Queue, ElementsAre(nullptr, nullptr));
}
