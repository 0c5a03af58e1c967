#include "game/EntityAssistantClasses/SpyMission.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Special/Spy.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>

namespace
{
int ReadNumber(const cIASection& section, std::string_view key)
{
    const cIAItem* item = section.GetItem(key);
    if (!item || !item->IsNumber(0))
        throw cFileException(section.GetFileName(), CStringFormat("The spy mission \"%s\" lacks the number %s",
                                                                  section.GetName(), CString(key)));
    return FloatToInt(item->GetFloat(0));
}

int ReadModifier(const cIASection& section, std::string_view key)
{
    const cIAItem* item = section.GetItem(key);
    if (!item || !item->HasValue(0) || item->GetString(0).IsEmpty())
        return MODIFIER_TYPE_UNKNOWN;
    // A misspelt name would make the mission ignore its modifier without a word.
    return cModifierServer::Get().RequireModifierType(item->GetString(0), section.GetFileName());
}
} // namespace

void cSpyMission::Read(int index, const cIASection& section)
{
    m_Name = section.GetName();
    const cIASection* names = section.GetSection("Name");
    if (const cIAItem* english = names ? names->GetItem("english") : nullptr; english && !english->IsNumber(0))
        m_DisplayName = english->GetString(0);
    m_TableIndex = index;
    m_TargetType = ReadNumber(section, "TargetType");
    m_SucceedXP = ReadNumber(section, "SucceedXP");
    m_FailedXP = ReadNumber(section, "FailedXP");
    m_Time = ReadNumber(section, "Time");
    m_MissionTime = ReadNumber(section, "MissionTime");
    m_MinRank = ReadNumber(section, "MinRank");
    m_MaxRank = ReadNumber(section, "MaxRank");
    m_MinChancePercentage = ReadNumber(section, "MinChancePercentage");
    m_MaxChancePercentage = ReadNumber(section, "MaxChancePercentage");
    m_Infinite = ReadNumber(section, "Infinite") != 0;
    m_SpecialCheck = ReadNumber(section, "SpecialCheck") != 0;
    // The chance climbs from MinRank to MaxRank, so a mission with a roll needs ranks between them.
    if (!m_SpecialCheck && m_MaxRank <= m_MinRank)
        throw cFileException(section.GetFileName(),
                             CStringFormat("The spy mission \"%s\" has a MaxRank of %d, not above its MinRank of %d",
                                           section.GetName(), m_MaxRank, m_MinRank));
    m_CounterInfGet = ReadNumber(section, "CounterInfGet") != 0;
    m_ModifierChance1 = ReadModifier(section, "ModifierChance1");
    m_ModifierChance2 = ReadModifier(section, "ModifierChance2");
    m_ModifierTime1 = ReadModifier(section, "ModifierTime1");
    m_ModifierTime2 = ReadModifier(section, "ModifierTime2");
}

namespace
{
/// The spy's group's value of a modifier; 0 for none, or outside a group.
float GroupModifier(const cSpy& spy, int type)
{
    const cGroup* group = spy.GetGroup();
    return group && type >= 0 ? group->GetModifier(type) : 0;
}

float Chance(const cSpyMission& mission, const cSpy& spy, int base)
{
    float chance = static_cast<float>(base);
    for (const int modifier : {mission.m_ModifierChance1, mission.m_ModifierChance2})
        if (modifier >= 0)
            chance += GroupModifier(spy, modifier);
    if (const cEmpire* owner = spy.GetOwner())
        chance += owner->m_DifficultySpyBonus;
    return std::min(chance, static_cast<float>(cGameParameters::Get().SpyMaximumChancePercentage));
}
} // namespace

int cSpyMission::GetMissionTime(const cSpy& spy) const
{
    float time = static_cast<float>(m_Time);
    for (const int modifier : {m_ModifierTime1, m_ModifierTime2})
        if (modifier >= 0)
            time /= 1 + 0.01f * GroupModifier(spy, modifier);
    return FloatToInt(time);
}

int cSpyMission::GetMinChance(const cSpy& spy) const
{
    return FloatToInt(Chance(*this, spy, m_MinChancePercentage));
}

int cSpyMission::GetMaxChance(const cSpy& spy) const
{
    return FloatToInt(std::max(Chance(*this, spy, m_MaxChancePercentage), 0.0f));
}
