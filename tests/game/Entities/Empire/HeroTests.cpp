#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/EntityAssistantClasses/HeroSkill.h"
#include "game/EntityAssistantClasses/ModifierPair.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/Messages.h"
#include "game/Settings/GameParameters.h"
#include "tests/COMMON/Factory/Support/MemberNames.h"
#include "tests/COMMON/System/Support/LogCapture.h"
#include "tests/Support/Sandbox.h"
#include "tests/game/Entities/Empire/Support/EmpireWorld.h"
#include "tests/game/Entities/Support/AdvisorFiles.h"

#include "COMMON/Factory/Products.h"

#include <gmock/gmock.h>

#include <array>

using testing::HasSubstr;

namespace
{
const char* const SKILLS = R"(
    [Tactician]
    {
        Name = "Tactician"
        AreaOfEffect = 0
        WhoGetsIt = 1
        [Modifier]
        {
            ModifierType = DAMAGE_PER_SEC_RELATIVE
            ValuePerLevel = 2
        }
        [Modifier]
        {
            ModifierType = ship_repair
            ValuePerLevel = 0.5
        }
    }
    [Navigator]
    {
        Name = "Navigator"
        AreaOfEffect = 0
        WhoGetsIt = 1, 4
        [Modifier]
        {
            ModifierType = SHIP_SPEED
            ValuePerLevel = 1
        }
    }
    [Builder]
    {
        Name = "Builder"
        AreaOfEffect = 0
        WhoGetsIt = 2.7
        [Modifier]
        {
            ModifierType = PRODUCTION
            ValuePerLevel = 3
        }
    }
    [FOR_UNIT_LEVELLING]
    {
        Name = "Veteran"
        AreaOfEffect = 0
        WhoGetsIt = 16
    }
)";

class HeroTest : public testing::Test
{
protected:
    HeroTest()
    {
        Testing::WriteFile("game_inf/HeroSkills.inf", SKILLS);
        Testing::WriteAdvisorMessages();
        m_World.AddRace("HUMAN");
        m_Empire = &m_World.AddEmpire("red", EMPIRE_STATE_HUMAN, 44);
        m_World.GetWorld().SetOwnEmpire(m_Empire);
        m_Hero = MakeHero();
    }

    cHero* MakeHero()
    {
        m_Heroes.emplace_back(new cHero);
        cHero* hero = m_Heroes.back().get();
        hero->AssignNewID();
        hero->m_Name = "Ada";
        hero->SetOwner(m_Empire);
        return hero;
    }

    cEmpireWorld m_World;
    cEmpire* m_Empire;
    std::vector<tProductPtr<cHero>> m_Heroes;
    cHero* m_Hero;
};

std::vector<CString> SkillNames(const cHero& hero)
{
    std::vector<CString> names;
    for (const auto& skill : hero.GetSkills())
        names.push_back(skill->m_Name);
    return names;
}
} // namespace

TEST_F(HeroTest, SkillFileGivesDefinitionsInCapitalsWithTheirModifiers)
{
    const cHeroSkill* tactician = cHeroSkillServer::Get().FindSkill("tACTICIAN");
    ASSERT_TRUE(tactician);
    EXPECT_EQ(tactician->m_Name, "TACTICIAN");
    ASSERT_EQ(tactician->GetPairs().size(), 2U);
    EXPECT_EQ(tactician->GetPairs()[1]->GetModifierType(), MODIFIER_SHIP_REPAIR);
    EXPECT_EQ(cHeroSkillServer::Get().FindSkill("Navigator")->m_WhoGetsIt, 5);
    EXPECT_EQ(cHeroSkillServer::Get().FindSkill("builder")->m_WhoGetsIt, 2);
    EXPECT_EQ(cHeroSkillServer::Get().FindSkill("nobody"), nullptr);
}

TEST(HeroSkillServer, AMisspeltModifierStopsTheReadingWithTheFileName)
{
    Testing::WriteFile("game_inf/HeroSkills.inf", R"(
        [Broken]
        {
            Name = "Broken"
            AreaOfEffect = 0
            WhoGetsIt = 1
            [Modifier]
            {
                ModifierType = PRODUCTON
                ValuePerLevel = 1
            }
        })");
    try
    {
        cHeroSkillServer::Get().Load();
        FAIL() << "no error";
    }
    catch (const cFileException& error)
    {
        EXPECT_EQ(error.GetFileName(), cHeroSkillServer::FILE_NAME);
        EXPECT_THAT(error.GetText().c_str(), HasSubstr("PRODUCTON"));
    }
}

TEST_F(HeroTest, ExperienceRaisesTheRankAndDrawsSkillsUpToTheLevelsCap)
{
    m_Hero->m_Type = 1;
    m_Hero->AddXP(300);
    EXPECT_EQ(m_Hero->m_Rank, 3);
    EXPECT_EQ(m_Hero->GetSkills().size(), 2U);
    EXPECT_THAT(SkillNames(*m_Hero), testing::UnorderedElementsAre("TACTICIAN", "NAVIGATOR"));
    const auto& queue = cMessages::Get().GetNormalQueue();
    ASSERT_EQ(queue.size(), 1U);
    EXPECT_EQ(queue[0]->m_Definition->m_Identifier, "ING_18");
    EXPECT_NE(queue[0]->m_Text.Find("Ada"), -1);

    cHero* capped = MakeHero();
    m_World.GetWorld().m_MainHeroRank = 3;
    capped->AddXP(300);
    EXPECT_EQ(capped->m_Rank, 2);
    EXPECT_EQ(capped->m_XP, 249);
    capped->AddXP(500);
    EXPECT_EQ(capped->m_Rank, 2);
}

TEST_F(HeroTest, AMainHeroFollowsTheLevelsRankInsteadOfItsExperience)
{
    m_Hero->m_MainHero = true;
    m_World.GetWorld().m_MainHeroRank = 5;
    m_Hero->AddXP(300);
    EXPECT_EQ(m_Hero->m_Rank, 1);
    EXPECT_EQ(m_Hero->m_XP, 99);
    m_Hero->SetMinRank(2);
    EXPECT_EQ(m_Hero->m_Rank, 5);
    EXPECT_EQ(m_Hero->m_XP, 800);
}

TEST_F(HeroTest, ModifiersScaleWithRankAndReachFurtherWithTheSkillsArea)
{
    tProductPtr<cHeroSkill> skill(new cHeroSkill(*cHeroSkillServer::Get().FindSkill("TACTICIAN")));
    skill->m_AreaOfEffect = 1;
    m_Hero->AddSkill(std::move(skill));
    m_Hero->m_Rank = 4;
    m_Hero->RecalculateModifiers();
    EXPECT_EQ(m_Hero->m_LocalModifiers[MODIFIER_DAMAGE_PER_SEC_RELATIVE], 8);
    EXPECT_EQ(m_Hero->m_LocalModifiers[MODIFIER_SHIP_REPAIR], 2);
    EXPECT_EQ(m_Hero->m_SystemModifiers[MODIFIER_DAMAGE_PER_SEC_RELATIVE], 4);
    EXPECT_EQ(m_Hero->m_SystemModifiers[MODIFIER_SHIP_REPAIR], 1);
    EXPECT_EQ(m_Hero->m_EmpireModifiers[MODIFIER_SHIP_REPAIR], 0);
    // The definition is not touched by its copies.
    EXPECT_EQ(cHeroSkillServer::Get().FindSkill("TACTICIAN")->GetPairs()[0]->GetValue(), 2);
}

TEST_F(HeroTest, RankUpsWidenSkillsAtTheirRanks)
{
    m_Hero->m_Type = 1;
    m_Hero->SetRank(7);
    int system = 0;
    int empire = 0;
    for (const auto& skill : m_Hero->GetSkills())
    {
        system += skill->m_AreaOfEffect == 1;
        empire += skill->m_AreaOfEffect == 2;
    }
    // Only two skills fit type 1: ranks 2 and 3 draw them, 4 and 6 widen both, 7 widens one of those further.
    EXPECT_EQ(m_Hero->GetSkills().size(), 2U);
    EXPECT_EQ(system, 1);
    EXPECT_EQ(empire, 1);
}

TEST_F(HeroTest, UpkeepGrowsWithRankAndAnUnpaidHeroSaysSo)
{
    m_Hero->m_BaseUpkeep = 10;
    m_Hero->m_Rank = 5;
    m_Hero->m_UpkeepMultiplier = 1.5F;
    EXPECT_EQ(m_Hero->GetUpkeep(), 45);
    m_World.StartScenario();
    m_World.Play(1);
    EXPECT_TRUE(m_Hero->m_NoMoneyForUpkeep);
    EXPECT_EQ(m_Empire->m_UpKeepPercentage, 99);
    EXPECT_EQ(m_Empire->m_NeededUpkeepHero, 45);
    EXPECT_EQ(m_Empire->m_Money, 44);
    EXPECT_THAT(m_Hero->GetStatusText(0).c_str(), testing::EndsWith(" - #iC_ENTITY_11#"));
    EXPECT_THAT(m_Hero->GetInfoText().c_str(), HasSubstr("(#iC_ENTITY_11#)"));

    m_Empire->m_Money = 100;
    m_World.Play(10);
    EXPECT_FALSE(m_Hero->m_NoMoneyForUpkeep);
    EXPECT_EQ(m_Empire->m_Money, 55);
    EXPECT_EQ(m_Empire->m_MoneyCategoryArray[MONEY_HERO_UPKEEP], -45);
}

TEST_F(HeroTest, ThePoolCostsNothing)
{
    m_Hero->UnassignToPool();
    m_World.StartScenario();
    m_World.Play(11);
    EXPECT_EQ(m_Empire->m_Money, 44);
    EXPECT_EQ(m_Hero->GetStatusText(0), "");
}

TEST_F(HeroTest, TheTickEndsTripsAndInjuriesAndRefusesAnAbsurdMultiplier)
{
    m_Hero->m_EnrouteTime = m_Hero->m_EnrouteTimeMax = 3;
    m_Hero->m_EnrouteRedirected = true;
    m_Hero->m_InjureTime = 1.5F;
    m_Hero->m_UpkeepMultiplier = 150;
    m_Hero->StartScenario();
    // The tick runs at once when the clock starts, then once a second: two ticks.
    m_World.Play(1);
    EXPECT_TRUE(m_Hero->IsEnroute());
    EXPECT_FALSE(m_Hero->IsInjured());
    EXPECT_EQ(m_Hero->m_UpkeepMultiplier, 0);
    m_World.Play(1);
    EXPECT_FALSE(m_Hero->IsEnroute());
    EXPECT_EQ(m_Hero->m_EnrouteTimeMax, 0);
    EXPECT_FALSE(m_Hero->m_EnrouteRedirected);
}

TEST_F(HeroTest, TextsNameTypeRankUpkeepAndSkills)
{
    m_Hero->m_BaseUpkeep = 10;
    m_Hero->m_Type = 3;
    tProductPtr<cHeroSkill> skill(new cHeroSkill(*cHeroSkillServer::Get().FindSkill("NAVIGATOR")));
    skill->m_AreaOfEffect = 2;
    m_Hero->AddSkill(std::move(skill));
    EXPECT_EQ(m_Hero->GetInfoText(),
              "Ada ()#b##iNEW_C_ENTITY_17# 1#b##iC_ENTITY_16#: 14#b##b#Navigator - #iC_ENTITY_15##b#");
    // The language's word for the rank ends in a blank of its own, as the squad's heading needs it.
    cLanguageServer::Get().ReadTexts("[NEW_C_ENTITY_17][rank ]");
    EXPECT_THAT(cLanguageServer::Get().Translate(m_Hero->GetInfoText().View()).Str(), HasSubstr("#b#rank 1#b#"));
    cLanguageServer::Destroy();
    EXPECT_EQ(m_Hero->GetStatusText(1), "#iC_ENTITY_02#");
    m_Hero->m_InjureTime = 5;
    EXPECT_EQ(m_Hero->GetStatusText(1), "#iC_ENTITY_02# (#iC_ENTITY_12#)");
}

TEST_F(HeroTest, LevelSkillsReplaceTheDrawnOnesAndAnUndefinedSkillIsSkipped)
{
    const cLogCapture warnings(WarningLog);
    Testing::WriteFile("level.inf", R"(
        [Ada]
        {
            Owner = red
            Type = 2
            [Skill]
            {
                Name = builder
                Area = 1.9
            }
            [Skill]
            {
                Name = Juggler
                Area = 0
            }
        })");
    cInfAnalyzer level("level.inf");
    m_Hero->m_Type = 1;
    m_Hero->SetRank(3);
    ASSERT_EQ(m_Hero->GetSkills().size(), 2U);
    m_Hero->ReadInstanceParameters(level.GetRootSection().GetSectionAt(0));
    EXPECT_EQ(m_Hero->m_Type, 2);
    EXPECT_EQ(SkillNames(*m_Hero), std::vector<CString>{"BUILDER"});
    EXPECT_EQ(m_Hero->GetSkillArea("Builder"), 1);
    EXPECT_EQ(m_Hero->m_LocalModifiers[MODIFIER_PRODUCTION], 9);
    EXPECT_THAT(warnings.GetLines(), testing::Contains(HasSubstr("JUGGLER")));
}

TEST_F(HeroTest, ALoadedHeroHasItsSkillsAndTablesBack)
{
    m_Hero->m_Type = 1;
    m_Hero->SetRank(4);
    cMemberNames names;
    const auto block = names.Save(*m_Hero);
    tProductPtr<cHero> loaded(new cHero);
    cByteReader reader(block, "hero");
    loaded->LoadMembers(reader);
    loaded->ResolvePointerMembers();
    loaded->Startup();
    EXPECT_EQ(SkillNames(*loaded), SkillNames(*m_Hero));
    EXPECT_EQ(loaded->m_Rank, 4);
    EXPECT_EQ(loaded->m_LocalModifiers, m_Hero->m_LocalModifiers);
    EXPECT_EQ(loaded->m_SystemModifiers, m_Hero->m_SystemModifiers);
}

namespace
{
/// A hero of the local player's empire and a group of that empire for it to lead.
class HeroPostTest : public HeroTest
{
protected:
    HeroPostTest()
    {
        m_Group.reset(new cGroup);
        m_Group->AssignNewID();
        m_Group->SetOwner(m_Empire);
        m_Other.reset(new cGroup);
        m_Other->AssignNewID();
        m_Other->SetOwner(m_Empire);
    }

    tProductPtr<cGroup> m_Group;
    tProductPtr<cGroup> m_Other;
};
} // namespace

TEST_F(HeroPostTest, AHeroLeadsOneGroupAndAGroupHasOneHero)
{
    m_Hero->AssignToGroup(*m_Group, true);
    EXPECT_EQ(m_Hero->m_AssignMode, HERO_GROUP);
    EXPECT_EQ(m_Hero->m_AssignSpaceEntity, m_Group.get());
    EXPECT_EQ(m_Group->m_Hero, m_Hero);
    EXPECT_FALSE(m_Hero->IsEnroute()) << "a silent assignment does not travel";
    EXPECT_TRUE(m_Hero->AreModifiersActive());

    cHero* second = MakeHero();
    second->AssignToGroup(*m_Group, true);
    EXPECT_EQ(second->m_AssignMode, HERO_FREE);
    EXPECT_EQ(m_Group->m_Hero, m_Hero);

    m_Hero->AssignToGroup(*m_Other, true);
    EXPECT_EQ(m_Group->m_Hero, nullptr);
    EXPECT_EQ(m_Other->m_Hero, m_Hero);
    EXPECT_EQ(m_Hero->GetLastAssignSpaceEntity(), nullptr) << "forgotten once assigned again";
    EXPECT_EQ(m_Hero->m_LastAssignMode, HERO_FREE);
}

TEST_F(HeroPostTest, ACalledBackTripTakesAsLongAsTheWaySoFar)
{
    m_Hero->AssignToGroup(*m_Group, false);
    ASSERT_EQ(m_Hero->m_EnrouteTimeMax, 40);
    m_Hero->m_EnrouteTime = 30; // ten seconds on the way
    m_Hero->Unassign(false);
    EXPECT_EQ(m_Hero->m_AssignMode, HERO_FREE);
    EXPECT_EQ(m_Hero->m_EnrouteTime, 10);
    EXPECT_EQ(m_Hero->m_EnrouteTimeMax, 40);
    m_Hero->m_EnrouteTime = 6; // four seconds back
    m_Hero->AssignToGroup(*m_Group, false);
    EXPECT_EQ(m_Hero->m_EnrouteTime, 34);
    EXPECT_EQ(m_Hero->m_EnrouteTimeMax, 40);
    EXPECT_FALSE(m_Hero->AreModifiersActive()) << "en route";

    m_Hero->AssignToGroup(*m_Other, false);
    EXPECT_TRUE(m_Hero->m_EnrouteRedirected);
    EXPECT_EQ(m_Hero->m_EnrouteTime, 40) << "a redirected trip is drawn anew";
}

TEST_F(HeroPostTest, AnInjuredHeroTakesNoPostAndADestroyedPostIsForgotten)
{
    m_Hero->m_InjureTime = 5;
    m_Hero->AssignToGroup(*m_Group, true);
    EXPECT_EQ(m_Group->m_Hero, nullptr);
    m_Hero->m_InjureTime = 0;
    m_Hero->AssignToGroup(*m_Group, true);
    m_Hero->Unassign(true);
    EXPECT_EQ(m_Hero->GetLastAssignSpaceEntity(), m_Group.get());
    m_Group.reset();
    EXPECT_EQ(m_Hero->GetLastAssignSpaceEntity(), nullptr);
}

TEST_F(HeroPostTest, ChangingTheOwnerFreesTheHero)
{
    m_Hero->AssignToGroup(*m_Group, true);
    cEmpire& blue = m_World.AddEmpire("blue", EMPIRE_STATE_COMPUTER);
    m_Hero->TransferToEmpire(blue);
    EXPECT_EQ(m_Hero->GetOwner(), &blue);
    EXPECT_EQ(m_Hero->m_AssignMode, HERO_POOL);
    EXPECT_EQ(m_Group->m_Hero, nullptr);
    ASSERT_FALSE(cMessages::Get().GetNormalQueue().empty());
    EXPECT_EQ(cMessages::Get().GetNormalQueue().back()->m_Definition->m_Identifier, "ING_7");
}

TEST_F(HeroPostTest, AnOrderTravelsAsACommandAndRefusesAMissingTarget)
{
    m_Hero->SendAssignToGroup(*m_Group);
    EXPECT_EQ(m_Group->m_Hero, m_Hero);
    EXPECT_TRUE(m_Hero->IsEnroute());
    m_Hero->ExecuteCommand(HERO_COMMAND_ASSIGN_TO_PLANET, m_Other.get());
    EXPECT_EQ(m_Group->m_Hero, m_Hero) << "a group is no planet";
    m_Hero->SendUnassign();
    EXPECT_EQ(m_Hero->m_AssignMode, HERO_FREE);
}

TEST_F(HeroTest, TheFateOfALostPostFollowsTheRanksChances)
{
    cEmpire& captor = m_World.AddEmpire("blue", EMPIRE_STATE_COMPUTER);
    // The game object seeds every channel from the clock. Counted over 400 rolls, about one seed in two hundred
    // lands beyond the margins below, so the rolls start from a fixed seed.
    RandomSeed(1);
    const auto roll = [&](int rank, cEmpire* taker) {
        std::array<int, 4> outcomes{}; // died, injured, captured, escaped
        for (int i = 0; i < 400; ++i)
        {
            cHero* hero = MakeHero();
            hero->m_Rank = rank;
            const int id = hero->GetID();
            hero->OnAssignedEntityLost(taker);
            if (!FindProductByID<cHero>(id))
            {
                m_Heroes.back().release();
                ++outcomes[0];
            }
            else if (hero->IsInjured())
                ++outcomes[1];
            else if (hero->GetOwner() == taker)
                ++outcomes[2];
            else
                ++outcomes[3];
        }
        return outcomes;
    };
    const auto veteran = roll(10, nullptr);
    EXPECT_EQ(veteran[0], 0) << "rank 10 never dies";
    EXPECT_EQ(veteran[2], 0) << "nobody captures without a captor";
    EXPECT_NEAR(veteran[1], 80, 25);
    const auto novice = roll(1, &captor);
    EXPECT_NEAR(novice[0], 108, 30); // 27 %
    EXPECT_NEAR(novice[1], 116, 30); // 29 %
    EXPECT_NEAR(novice[2], 16, 12);  // 4 %
    EXPECT_NEAR(novice[3], 160, 30); // 40 %
}
