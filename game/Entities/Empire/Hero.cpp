#include "game/Entities/Empire/Hero.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Nomfc/Formatter.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/HeroSkill.h"
#include "game/EntityAssistantClasses/ModifierPair.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/HeroCommands.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>

namespace
{
constexpr int RANDOM_CHANNEL_HEROES = 9;
constexpr int TYPE_NEVER_DRAWN_BY_UNTYPED = 16;
constexpr float UPKEEP_PER_RANK = 0.4F;
constexpr float MAX_UPKEEP_MULTIPLIER = 100.0F;

const cGameParameters& Parameters()
{
    return cGameParameters::Get();
}

int RandomBetween(float low, float high)
{
    return Random(RANDOM_CHANNEL_HEROES, FloatToInt(low), FloatToInt(high));
}

/// The experience at which a rank begins; ranks outside the table take its nearest entry.
int RankXP(int rank)
{
    return Parameters().RankXPLimits[rank - 1];
}

int RankCount()
{
    return Parameters().RankXPLimits.GetCount();
}

float MainHeroRank()
{
    const cWorld* world = cWorld::GetIfExists();
    return world ? world->m_MainHeroRank : 10.0F;
}
} // namespace

cHero::cHero()
    : m_BaseUpkeep(
          static_cast<float>(Random(RANDOM_CHANNEL_HEROES, Parameters().MinHeroUpkeep, Parameters().MaxHeroUpkeep))),
      m_LocalModifiers(MODIFIER_TYPE_COUNT, 0.0F),
      m_SystemModifiers(MODIFIER_TYPE_COUNT, 0.0F),
      m_EmpireModifiers(MODIFIER_TYPE_COUNT, 0.0F)
{
    ++s_Count;
}

cHero::~cHero()
{
    --s_Count;
    ClearPostLink();
    m_AssignSpaceEntity.Clear();
    m_LastAssignSpaceEntity.Clear();
    GameTimerServer().RemoveAll(this);
}

void cHero::RegisterMembers(cMemberTable& members) const
{
    cOwnedEntity::RegisterMembers(members);
    members.AddMember("AssignMode", &cHero::m_AssignMode);
    members.AddMember("LastAssignMode", &cHero::m_LastAssignMode);
    members.AddMember<cHero>("AssignSpaceEntity", [](cHero& hero) -> auto& { return hero.m_AssignSpaceEntity.Raw(); });
    members.AddMember<cHero>("LastAssignSpaceEntity",
                             [](cHero& hero) -> auto& { return hero.m_LastAssignSpaceEntity.Raw(); });
    members.AddMember("XP", &cHero::m_XP);
    members.AddMember("Rank", &cHero::m_Rank);
    members.AddMember("InjureTime", &cHero::m_InjureTime);
    members.AddMember("EnrouteTime", &cHero::m_EnrouteTime);
    members.AddMember("EnrouteTimeMax", &cHero::m_EnrouteTimeMax);
    members.AddMember("MainHero", &cHero::m_MainHero);
    members.AddMember("BaseUpkeep", &cHero::m_BaseUpkeep);
    members.AddMember("UpkeepMultiplier", &cHero::m_UpkeepMultiplier);
    members.AddMember("Type", &cHero::m_Type);
    members.AddMember("TestHero", &cHero::m_TestHero);
    members.AddMember("FaceType", &cHero::m_FaceType);
    members.AddMember("Head", &cHero::m_Head);
    members.AddMember("NoMoneyForUpkeep", &cHero::m_NoMoneyForUpkeep);
    members.AddMember("DelayedAssignStringID", &cHero::m_DelayedAssignStringID);
    members.AddCallback<&cHero::OnLastAssignSpaceEntityDeath>("OnLastAssignSpaceEntityDeath");
    members.AddCallback<&cHero::OnAssignSpaceEntityDeath>("OnAssignSpaceEntityDeath");
    members.AddCallback<&cHero::Refresh>("Refresh");
}

void cHero::ReadInstanceParameters(const cIASection& section)
{
    cOwnedEntity::ReadInstanceParameters(section);
    if (const cIAItem* main = section.GetItem("MainHero"))
        m_MainHero = FloatToInt(main->GetFloat()) != 0;
    m_UpkeepMultiplier = section.GetFloat("UpkeepMultiplier", 1.0F);
    if (const cIAItem* isNew = section.GetItem("IsNewHero"); isNew && FloatToInt(isNew->GetFloat()) != 0)
    {
        Unassign(true);
        m_AssignMode = HERO_POOL;
    }
    m_Type = FloatToInt(section.GetFloat("Type", 1.0F));
    if (const cIAItem* post = section.GetItem("AssignedTo"))
    {
        for (cSpaceEntity& entity : ProductsNamed<cSpaceEntity>(post->GetString()))
        {
            if (!entity.IsAlive())
                continue;
            if (auto* planet = KindCast<cPlanet>(&entity))
                AssignToPlanet(*planet, true);
            else if (auto* group = KindCast<cGroup>(&entity))
                AssignToGroup(*group, true);
            break;
        }
    }
    if (const cIAItem* face = section.GetItem("FaceType"))
        m_FaceType = FloatToInt(face->GetFloat());
    m_Head = section.GetString("Head");
    ReadSkills(section);
    if (const cIAItem* level = section.GetItem("Level"))
        SetMinRank(FloatToInt(level->GetFloat()));
    if (const cIAItem* test = section.GetItem("TestHero"))
    {
        m_TestHero = FloatToInt(test->GetFloat());
        const int rank = m_Rank;
        m_Rank = 3;
        SetRank(rank);
    }
    RecalculateModifiers();
}

void cHero::ReadSkills(const cIASection& section)
{
    bool replaced = false;
    for (int i = 0; i < section.GetSectionCount(); ++i)
    {
        const cIASection& skill = section.GetSectionAt(i);
        if (skill.GetName() != "Skill")
            continue;
        if (!replaced)
            m_Skills.clear();
        replaced = true;
        const CString name = StringToUpper(skill.GetString("Name"));
        const cHeroSkill* definition = cHeroSkillServer::Get().FindSkill(name);
        if (!definition)
        {
            LogWarning("Hero '" + m_StringID + "' names the skill '" + name + "', which is not defined");
            continue;
        }
        tProductPtr<cHeroSkill> copy(new cHeroSkill(*definition));
        copy->m_AreaOfEffect = FloatToInt(skill.GetFloat("Area"));
        m_Skills.push_back(std::move(copy));
    }
}

void cHero::Save(cByteWriter& writer) const
{
    cOwnedEntity::Save(writer);
    writer.Write(static_cast<uint32_t>(m_Skills.size()));
    for (const auto& skill : m_Skills)
        skill->SaveMembers(writer);
}

void cHero::Load(cByteReader& reader)
{
    cOwnedEntity::Load(reader);
    const uint32_t count = reader.ReadCount(sizeof(uint32_t));
    m_Skills.clear();
    for (uint32_t i = 0; i < count; ++i)
    {
        m_Skills.emplace_back(new cHeroSkill);
        m_Skills.back()->LoadMembers(reader);
    }
}

bool cHero::KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const
{
    return SavedLinks()
        .Keeps(source, event, handler)
        .value_or(cOwnedEntity::KeepsLoadedSubscription(source, event, handler));
}

cSavedLinks cHero::SavedLinks() const
{
    cSavedLinks links(*this);
    m_AssignSpaceEntity.Follow(links);
    m_LastAssignSpaceEntity.Follow(links);
    return links;
}

void cHero::Startup()
{
    cOwnedEntity::Startup();
    SavedLinks().Renew();
    for (auto* table : {&m_LocalModifiers, &m_SystemModifiers, &m_EmpireModifiers})
        table->resize(std::max<size_t>(table->size(), MODIFIER_TYPE_COUNT), 0.0F);
    RecalculateModifiers();
    SetOwner(m_Owner);
    RegisterTick();
}

void cHero::StartScenario()
{
    cOwnedEntity::StartScenario();
    RegisterTick();
}

void cHero::RegisterTick()
{
    GameTimerServer().Add(MakeCallback<&cHero::Refresh>(this), CHANNEL_GAME_1HZ);
}

void cHero::AddSkill(tProductPtr<cHeroSkill> skill)
{
    m_Skills.push_back(std::move(skill));
}

cHeroSkill* cHero::GetSkillRef(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_Skills.size() ? m_Skills[static_cast<size_t>(index)].get()
                                                                      : nullptr;
}

bool cHero::HasSkill(const CString& name) const
{
    return GetSkillArea(name) != -1;
}

int cHero::GetSkillArea(const CString& name) const
{
    const CString wanted = StringToLower(name);
    for (const auto& skill : m_Skills)
    {
        if (StringToLower(skill->m_Name) == wanted)
            return skill->m_AreaOfEffect;
    }
    return -1;
}

bool cHero::BelongsToLocalPlayer() const
{
    const cWorld* world = cWorld::GetIfExists();
    return world && m_Owner && world->GetOwnEmpire() == m_Owner;
}

// Posts.

void cHero::SetOwner(cEmpire* owner)
{
    const auto* post = static_cast<const cOwnedEntity*>(m_AssignSpaceEntity.Get());
    if (owner != m_Owner || (post && post->GetOwner() != owner) || (m_AssignMode == HERO_FREE && post))
        Unassign(true);
    cOwnedEntity::SetOwner(owner);
}

void cHero::AssignToPlanet(cPlanet& planet, bool silent)
{
    if (IsInjured() || planet.GetHero())
        return;
    AssignTo(planet, HERO_PLANET, silent);
    planet.SetHero(this);
    if (planet.GetOwner() != m_Owner)
    {
        LogWarning("Hero '" + m_StringID + "' is assigned to an foreign planet '" + planet.m_StringID +
                   "' Hero Owner: '" + (m_Owner ? m_Owner->m_StringID : CString()) + "'  Planet Owner: '" +
                   (planet.GetOwner() ? planet.GetOwner()->m_StringID : CString()) + "'");
    }
}

void cHero::AssignToGroup(cGroup& group, bool silent)
{
    if (IsInjured() || group.m_Hero)
        return;
    AssignTo(group, HERO_GROUP, silent);
    group.m_Hero = this;
    if (group.GetOwner() != m_Owner)
        LogWarning("Hero '" + m_StringID + "' is assigned to an foreign group '" + group.m_StringID + "'");
}

void cHero::AssignTo(cSpaceEntity& post, int mode, bool silent)
{
    bool turnsBack = false;
    int travelled = 0;
    int length = 0;
    if (IsEnroute())
    {
        if (m_AssignMode == HERO_FREE && m_LastAssignMode == mode && m_LastAssignSpaceEntity.Get() == &post)
        {
            turnsBack = true;
            travelled = FloatToInt(m_EnrouteTimeMax - m_EnrouteTime);
            length = FloatToInt(m_EnrouteTimeMax);
        }
        else
            m_EnrouteRedirected = true;
    }
    Unassign(silent);
    m_LastAssignMode = m_AssignMode;
    m_AssignMode = mode;
    SetLastAssignSpaceEntity(m_AssignSpaceEntity.Get());
    m_AssignSpaceEntity.Set(&post);
    if (turnsBack && !m_EnrouteRedirected)
    {
        m_EnrouteTime = static_cast<float>(travelled);
        m_EnrouteTimeMax = static_cast<float>(length);
    }
}

void cHero::ClearPostLink()
{
    auto* planet = KindCast<cPlanet>(m_AssignSpaceEntity.Get());
    auto* group = KindCast<cGroup>(m_AssignSpaceEntity.Get());
    if (planet && planet->GetHero() == this)
        planet->SetHero(nullptr);
    if (group && group->m_Hero == this)
        group->m_Hero = nullptr;
}

void cHero::Unassign(bool silent)
{
    bool shortened = false;
    int travelled = 0;
    int length = 0;
    if (!silent && IsEnroute() && m_LastAssignMode == HERO_FREE)
    {
        shortened = true;
        travelled = FloatToInt(m_EnrouteTimeMax - m_EnrouteTime);
        length = FloatToInt(m_EnrouteTimeMax);
    }
    if (!silent)
        StartEnroute();
    ClearPostLink();
    m_LastAssignMode = m_AssignMode;
    SetLastAssignSpaceEntity(m_AssignSpaceEntity.Get());
    m_AssignMode = HERO_FREE;
    m_AssignSpaceEntity.Clear();
    if (shortened && !m_EnrouteRedirected)
    {
        m_EnrouteTime = static_cast<float>(travelled);
        m_EnrouteTimeMax = static_cast<float>(length);
    }
}

void cHero::UnassignToPool()
{
    Unassign(true);
    m_AssignMode = HERO_POOL;
}

void cHero::SetLastAssignSpaceEntity(cSpaceEntity* entity)
{
    m_LastAssignSpaceEntity.Set(entity);
}

void cHero::OnLastAssignSpaceEntityDeath()
{
    m_LastAssignSpaceEntity.Forget();
}

void cHero::OnAssignSpaceEntityDeath()
{
    m_AssignSpaceEntity.Forget();
}

void cHero::StartEnroute()
{
    m_EnrouteTimeMax = static_cast<float>(RandomBetween(Parameters().EnrouteTimeMin, Parameters().EnrouteTimeMax));
    m_EnrouteTime = m_EnrouteTimeMax;
}

void cHero::ClearTimers()
{
    m_InjureTime = m_EnrouteTime = m_EnrouteTimeMax = 0.0F;
}

void cHero::Injure()
{
    if (BelongsToLocalPlayer())
        cMessages::Get().Add("ING_6", {m_Name}, nullptr, 0);
    m_InjureTime = static_cast<float>(RandomBetween(Parameters().InjureTimeMin, Parameters().InjureTimeMax));
}

void cHero::TransferToEmpire(cEmpire& empire)
{
    if (BelongsToLocalPlayer())
        cMessages::Get().Add("ING_7", {m_Name, empire.m_Name}, nullptr, 0);
    SetOwner(&empire);
    m_AssignMode = HERO_POOL;
    if (BelongsToLocalPlayer())
        cMessages::Get().Add("ING_8", {m_Name}, this, 0);
}

void cHero::OnAssignedEntityLost(cEmpire* captor)
{
    const int death = std::max(0, 30 - 3 * m_Rank);
    const int injury = std::max(0, 30 - m_Rank);
    const int capture = captor ? std::max(0, FloatToInt(5.0F - static_cast<float>(m_Rank) / 3.0F)) : 0;
    const int roll = Random(RANDOM_CHANNEL_HEROES, 0, 99);
    if (roll < death)
    {
        if (BelongsToLocalPlayer())
            cMessages::Get().Add("ING_5", {m_Name}, nullptr, 0);
        Dismiss();
    }
    else if (roll < death + injury)
    {
        Injure();
        m_AssignMode = HERO_FREE;
        StartEnroute();
    }
    else if (roll < death + injury + capture)
        TransferToEmpire(*captor);
    else
    {
        m_AssignMode = HERO_FREE;
        StartEnroute();
    }
}

void cHero::Dismiss()
{
    DeleteSelf();
}

bool cHero::AreModifiersActive() const
{
    return !m_NoMoneyForUpkeep && m_AssignMode != HERO_FREE && m_AssignMode != HERO_POOL && m_AssignSpaceEntity.Get() &&
           !IsInjured() && !IsEnroute();
}

void cHero::ExecuteCommand(int command, cSpaceEntity* target)
{
    switch (command)
    {
    case HERO_COMMAND_UNASSIGN:
        if (!IsInjured())
            Unassign(false);
        break;
    case HERO_COMMAND_ASSIGN_TO_PLANET:
        if (auto* planet = KindCast<cPlanet>(target))
            AssignToPlanet(*planet, false);
        break;
    case HERO_COMMAND_ASSIGN_TO_GROUP:
        if (auto* group = KindCast<cGroup>(target))
            AssignToGroup(*group, false);
        break;
    case HERO_COMMAND_DISMISS:
        Dismiss();
        break;
    case HERO_COMMAND_ACCEPT_OFFER:
        Unassign(false);
        break;
    case HERO_COMMAND_DECLINE_OFFER:
        DeleteSelf();
        break;
    default:
        break;
    }
}

void cHero::SendUnassign()
{
    SendCommand(HERO_COMMAND_UNASSIGN, nullptr);
}

void cHero::SendAssignToPlanet(const cPlanet& planet)
{
    SendCommand(HERO_COMMAND_ASSIGN_TO_PLANET, &planet);
}

void cHero::SendAssignToGroup(const cGroup& group)
{
    SendCommand(HERO_COMMAND_ASSIGN_TO_GROUP, &group);
}

void cHero::SendDismiss()
{
    SendCommand(HERO_COMMAND_DISMISS, nullptr);
}

// Experience, ranks and skills.

void cHero::AddXP(int amount)
{
    if (static_cast<float>(m_Rank) >= MainHeroRank())
        return;
    m_XP += amount;
    const int before = m_Rank;
    UpdateRankFromXP();
    if (m_Rank > before && BelongsToLocalPlayer())
        cMessages::Get().Add("ING_18", {m_Name}, nullptr, 0);
}

namespace
{
int RankFromXP(int xp)
{
    int rank = 1;
    while (rank < RankCount() && Parameters().RankXPLimits[rank] <= xp)
        ++rank;
    return rank;
}
} // namespace

void cHero::RankUpTo(int rank)
{
    if (m_MainHero && m_TestHero != 1)
        return;
    while (m_Rank < rank)
    {
        ++m_Rank;
        OnRankUp();
    }
}

void cHero::CheckRank()
{
    RankUpTo(RankFromXP(m_XP));
}

void cHero::UpdateRankFromXP()
{
    int rank = RankFromXP(m_XP);
    if (static_cast<float>(rank) > MainHeroRank() - 1.0F)
        rank = FloatToInt(MainHeroRank() - 1.0F);
    RankUpTo(rank);
    if (m_Rank < RankCount() && Parameters().RankXPLimits[m_Rank] <= m_XP)
        m_XP = Parameters().RankXPLimits[m_Rank] - 1;
}

void cHero::SetRank(int rank)
{
    rank = std::clamp(rank, 1, std::max(RankCount(), 1));
    m_XP = RankXP(rank);
    CheckRank();
    m_Rank = rank;
    if (m_MainHero && static_cast<float>(m_Rank) < MainHeroRank())
        RaiseRankTo(m_Rank, FloatToInt(MainHeroRank()));
}

void cHero::SetMinRank(int rank)
{
    if (m_MainHero)
        rank = FloatToInt(MainHeroRank());
    rank = std::clamp(rank, 1, std::max(RankCount(), 1));
    m_XP = std::max(m_XP, RankXP(rank));
    m_Rank = rank;
}

void cHero::RaiseRankTo(int from, int to)
{
    if (from >= to)
        return;
    to = std::min(to, std::max(RankCount(), 1));
    m_XP = RankXP(to);
    m_Rank = from;
    while (m_Rank < to)
    {
        ++m_Rank;
        OnRankUp();
    }
}

void cHero::SetType(int type, bool reset)
{
    m_Type = type;
    if (!reset)
        return;
    m_Skills.clear();
    const int rank = m_Rank;
    m_Rank = 0;
    while (m_Rank < rank)
    {
        ++m_Rank;
        OnRankUp();
    }
}

void cHero::WidenRandomSkill(int fromArea)
{
    cHeroSkill* chosen = nullptr;
    int candidates = 0;
    for (const auto& skill : m_Skills)
    {
        if (skill->m_AreaOfEffect != fromArea)
            continue;
        ++candidates;
        if (Random(RANDOM_CHANNEL_HEROES, 1, candidates) == 1)
            chosen = skill.get();
    }
    if (chosen)
        chosen->m_AreaOfEffect = fromArea + 1;
}

void cHero::DrawNewSkill()
{
    std::vector<const cHeroSkill*> candidates;
    for (const auto& definition : cHeroSkillServer::Get().GetSkills())
    {
        const bool fits = m_Type == 0 ? definition->m_WhoGetsIt != TYPE_NEVER_DRAWN_BY_UNTYPED
                                      : (definition->m_WhoGetsIt & m_Type) != 0;
        if (fits && !HasSkill(definition->m_Name))
            candidates.push_back(definition.get());
    }
    if (candidates.empty())
        return;
    const int index = Random(RANDOM_CHANNEL_HEROES, 0, static_cast<int>(candidates.size()) - 1);
    tProductPtr<cHeroSkill> copy(new cHeroSkill(*candidates[static_cast<size_t>(index)]));
    copy->m_AreaOfEffect = 0;
    m_Skills.push_back(std::move(copy));
}

void cHero::OnRankUp()
{
    switch (m_Rank)
    {
    case 4:
    case 6:
    case 9:
        WidenRandomSkill(0);
        break;
    case 7:
    case 10:
        WidenRandomSkill(1);
        break;
    case 1:
    case 2:
    case 3:
    case 5:
    case 8:
        DrawNewSkill();
        break;
    default:
        break;
    }
    RecalculateModifiers();
}

void cHero::RecalculateModifiers()
{
    for (const auto& skill : m_Skills)
    {
        // A skill whose definition is gone keeps the values it has.
        if (const cHeroSkill* definition = cHeroSkillServer::Get().FindSkill(skill->m_Name))
            skill->ScaleFrom(*definition, static_cast<float>(m_Rank));
    }
    for (auto* table : {&m_LocalModifiers, &m_SystemModifiers, &m_EmpireModifiers})
        table->assign(MODIFIER_TYPE_COUNT, 0.0F);
    const float systemFactor = Parameters().HeroSystemModifierMultiplier;
    const float empireFactor = Parameters().HeroEmpireModifierMultiplier;
    for (const auto& skill : m_Skills)
    {
        for (const auto& pair : skill->GetPairs())
        {
            pair->AddTo(m_LocalModifiers);
            if (skill->m_AreaOfEffect == 1 || skill->m_AreaOfEffect == 2)
                pair->AddTo(m_SystemModifiers, systemFactor);
            if (skill->m_AreaOfEffect == 2)
                pair->AddTo(m_EmpireModifiers, empireFactor);
        }
    }
}

// Tick, upkeep and texts.

uint32_t cHero::Refresh()
{
    PROFILE_SCOPE("Entity", "Hero_Refresh");
    float dt = GameTimerServer().GetFrameTime();
    if (dt < 0.0F)
        dt = 1.0F;
    if (m_InjureTime > 0.0F)
        m_InjureTime = std::max(m_InjureTime - dt, 0.0F);
    if (m_EnrouteTime > 0.0F)
    {
        m_EnrouteTime -= dt;
        if (m_EnrouteTime <= 0.0F)
        {
            m_EnrouteTime = m_EnrouteTimeMax = 0.0F;
            m_EnrouteRedirected = false;
            RebuildModifiersOfEmpire();
        }
    }
    if (m_UpkeepMultiplier < 0.0F || m_UpkeepMultiplier > MAX_UPKEEP_MULTIPLIER)
        m_UpkeepMultiplier = 0.0F;
    return TIMER_KEEP;
}

void cHero::RebuildModifiersOfEmpire()
{
    for (cPlanet* planet : AllProducts<cPlanet>().Collect())
    {
        if (planet->IsAlive() && planet->GetOwner() == m_Owner)
            planet->RecalculateModifiers();
    }
    for (cGroup* group : AllProducts<cGroup>().Collect())
    {
        if (group->IsAlive() && group->GetOwner() == m_Owner)
            group->RecalculateModifiers();
    }
}

float cHero::GetUpkeep() const
{
    return (m_BaseUpkeep + static_cast<float>(m_Rank) * m_BaseUpkeep * UPKEEP_PER_RANK) * m_UpkeepMultiplier;
}

namespace
{
CString TypeText(int type)
{
    switch (type)
    {
    case 1:
        return "#iHEROTYPE_01#";
    case 2:
        return "#iHEROTYPE_02#";
    case 4:
        return "#iHEROTYPE_06#";
    default:
        return {};
    }
}

CString AreaText(int area)
{
    switch (area)
    {
    case 0:
        return "#iC_ENTITY_13#";
    case 1:
        return "#iC_ENTITY_14#";
    case 2:
        return "#iC_ENTITY_15#";
    default:
        return {};
    }
}
} // namespace

CString cHero::GetSkillsText() const
{
    CString text = "#b#";
    for (const auto& skill : m_Skills)
        text += CStringFormat("%s - %s#b#", skill->m_RealName, AreaText(skill->m_AreaOfEffect));
    return text;
}

CString cHero::GetInfoText() const
{
    // The word carries its own blank where a squad's heading puts the number right after it; one blank is enough.
    constexpr std::string_view RANK_WORD = "#iNEW_C_ENTITY_17#";
    const bool wordEndsInBlank = cLanguageServer::Get().Translate(RANK_WORD).View().ends_with(' ');
    const CString rank = CString(RANK_WORD) + (wordEndsInBlank ? "" : " ") + ToString(m_Rank);
    const CString upkeep =
        m_NoMoneyForUpkeep ? CString("(#iC_ENTITY_11#)") : CStringFormat("#iC_ENTITY_16#: %.0f", GetUpkeep());
    return CStringFormat("%s (%s)#b#%s#b#%s#b#%s", m_Name, TypeText(m_Type), rank, upkeep, GetSkillsText());
}

CString cHero::GetStatusText(int form) const
{
    CString text;
    const bool enroute = IsEnroute();
    if (m_AssignMode == HERO_FREE)
        text = enroute ? "#iC_ENTITY_01#" : "#iC_ENTITY_02#";
    else if (m_AssignMode == HERO_PLANET || m_AssignMode == HERO_GROUP)
    {
        static constexpr const char* KEYS[2][2][2] = {
            {{"#iC_ENTITY_04#", "#iC_ENTITY_03#"}, {"#iC_ENTITY_06#", "#iC_ENTITY_05#"}},
            {{"#iC_ENTITY_08#", "#iC_ENTITY_07#"}, {"#iC_ENTITY_10#", "#iC_ENTITY_09#"}}};
        const char* key = KEYS[m_AssignMode == HERO_GROUP][form == 1][enroute];
        const CString name = m_AssignSpaceEntity ? m_AssignSpaceEntity->GetDisplayName() : CString();
        // The translated text is a format of its own; only CString::Format, which checks it, may fill it.
        text = CStringFormat(cLanguageServer::Get().Translate(key), name);
    }
    else
        return {};
    if (m_NoMoneyForUpkeep)
        text += " - #iC_ENTITY_11#";
    if (IsInjured())
        text += " (#iC_ENTITY_12#)";
    return text;
}

void cHero::SendCommand(int command, const cSpaceEntity* target)
{
    cMPApi::Get().Send(MakeRef<cHeroCommandMessage>(this, command, target));
}
