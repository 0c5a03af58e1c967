#include "game/GameLogic/Campaign/HeroHolder.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/Products.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/HeroSkill.h"
#include "game/GameLogic/Campaign/CreateFromType.h"
#include "game/GameLogic/Campaign/RecordBytes.h"
#include "game/GameLogic/World.h"

using namespace CampaignBytes;

namespace
{
constexpr const char* HERO_TYPE = "Hero";

tProductPtr<cHeroSkill> CopySkill(const cHeroSkill& skill)
{
    return tProductPtr<cHeroSkill>(new cHeroSkill(skill));
}
} // namespace

void AssignRestoredHero(cHero& hero, cSpaceEntity& post)
{
    if (auto* planet = KindCast<cPlanet>(&post); planet && !planet->GetHero())
        hero.AssignToPlanet(*planet, true);
    else if (auto* group = KindCast<cGroup>(&post); group && !group->m_Hero)
        hero.AssignToGroup(*group, true);
    else
        hero.Unassign(true);
}

cGameDataHolder::cHeroHolder::cHeroHolder() = default;

cGameDataHolder::cHeroHolder::cHeroHolder(const cHero& hero)
    : m_StringID(hero.GetStringID()),
      m_Name(hero.m_Name),
      m_Head(hero.m_Head),
      m_XP(hero.m_XP),
      m_Rank(hero.m_Rank),
      m_MainHero(hero.m_MainHero),
      m_UpkeepMultiplier(hero.m_UpkeepMultiplier),
      m_BaseUpkeep(hero.m_BaseUpkeep),
      m_Type(hero.m_Type),
      m_FaceType(hero.m_FaceType),
      m_InfoText(hero.GetInfoText())
{
    if (const cSpaceEntity* post = hero.GetAssignSpaceEntity(); post && hero.m_AssignMode != HERO_FREE)
    {
        m_AssignedID = post->GetStringID();
        m_AssignedName = post->m_Name;
    }
    for (const tProductPtr<cHeroSkill>& skill : hero.GetSkills())
        m_Skills.push_back(CopySkill(*skill));
}

cGameDataHolder::cHeroHolder::~cHeroHolder() = default;

cHero* cGameDataHolder::cHeroHolder::Restore() const
{
    cHero* hero = FindProductByStringID<cHero>(m_StringID);
    if (!hero)
        hero = CreateFromType<cHero>(HERO_TYPE);
    const cWorld& world = cWorld::Get();
    cEmpire* own = world.GetOwnEmpire();
    hero->SetOwner(own);
    hero->m_MainHero = m_MainHero;
    hero->m_UpkeepMultiplier = m_UpkeepMultiplier;
    hero->m_BaseUpkeep = m_BaseUpkeep;
    hero->SetType(m_Type, false);
    hero->m_FaceType = m_FaceType;
    hero->SetStringID(m_StringID);
    hero->m_Name = m_Name;
    hero->m_Head = m_Head;
    hero->SetMinRank(m_Rank);
    hero->SetXP(m_XP);

    cSpaceEntity* post = FindProductByStringID<cSpaceEntity>(m_AssignedID);
    if (post && post->GetOwner() == own)
        AssignRestoredHero(*hero, *post);
    else
    {
        // The post may come with a slot that a later mission restores.
        if (!m_AssignedID.IsEmpty())
            hero->m_DelayedAssignStringID = m_AssignedID;
        hero->Unassign(true);
    }

    for (const tProductPtr<cHeroSkill>& skill : m_Skills)
        hero->AddSkill(CopySkill(*skill));
    if (m_MainHero && static_cast<float>(m_Rank) < world.m_MainHeroRank)
        hero->RaiseRankTo(m_Rank, FloatToInt(world.m_MainHeroRank));
    hero->RecalculateModifiers();
    return hero;
}

void cGameDataHolder::cHeroHolder::Save(cByteWriter& writer) const
{
    WriteFlag(writer, m_Selected);
    writer.WriteZString(m_StringID);
    writer.WriteZString(m_Name);
    writer.Write<int32_t>(m_XP);
    writer.Write<int32_t>(m_Rank);
    WriteFlag(writer, m_MainHero);
    writer.WriteZString(m_AssignedID);
    writer.WriteZString(m_AssignedName);
    writer.Write(m_UpkeepMultiplier);
    writer.Write(m_BaseUpkeep);
    writer.Write<int32_t>(m_Type);
    writer.Write<int32_t>(m_FaceType);
    writer.Write<uint32_t>(static_cast<uint32_t>(m_Skills.size()));
    for (const tProductPtr<cHeroSkill>& skill : m_Skills)
        skill->SaveMembers(writer);
    writer.WriteZString(m_Head);
}

void cGameDataHolder::cHeroHolder::Load(cByteReader& reader, int version)
{
    constexpr int UPKEEP_VERSION = 26;
    constexpr int TYPE_VERSION = 38;
    constexpr int FACE_VERSION = 33;
    constexpr int HEAD_VERSION = 20;

    // What an older file lacks keeps the value of a new hero: the record's defaults are a hero type's.
    m_Selected = ReadFlag(reader);
    m_StringID = reader.ReadZString();
    m_Name = reader.ReadZString();
    m_XP = reader.Read<int32_t>();
    m_Rank = reader.Read<int32_t>();
    m_MainHero = ReadFlag(reader);
    m_AssignedID = reader.ReadZString();
    if (version >= UPKEEP_VERSION)
    {
        m_AssignedName = reader.ReadZString();
        m_UpkeepMultiplier = reader.Read<float>();
    }
    m_BaseUpkeep = reader.Read<float>();
    if (version >= TYPE_VERSION)
        m_Type = reader.Read<int32_t>();
    if (version >= FACE_VERSION)
        m_FaceType = reader.Read<int32_t>();
    // A skill's block is at least its size field and its identifier.
    const uint32_t count = reader.ReadCount(2 * sizeof(int32_t));
    std::vector<tProductPtr<cHeroSkill>> skills;
    for (uint32_t index = 0; index < count; ++index)
    {
        skills.emplace_back(new cHeroSkill);
        skills.back()->LoadMembers(reader);
    }
    m_Skills = std::move(skills);
    if (version >= HEAD_VERSION)
        m_Head = reader.ReadZString();
}
