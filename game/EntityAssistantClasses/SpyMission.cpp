#include "game/EntityAssistantClasses/SpyMission.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "game/EntityAssistantClasses/ModifierServer.h"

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
    m_CounterInfGet = ReadNumber(section, "CounterInfGet") != 0;
    m_ModifierChance1 = ReadModifier(section, "ModifierChance1");
    m_ModifierChance2 = ReadModifier(section, "ModifierChance2");
    m_ModifierTime1 = ReadModifier(section, "ModifierTime1");
    m_ModifierTime2 = ReadModifier(section, "ModifierTime2");
}
