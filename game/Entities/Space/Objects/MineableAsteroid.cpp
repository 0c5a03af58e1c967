#include "game/Entities/Space/Objects/MineableAsteroid.h"

#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/System/InfAnalyzer/IAItem.h"
#include "COMMON/System/InfAnalyzer/IASection.h"

#include <algorithm>
#include <array>

namespace
{
struct cCapacityWord
{
    float m_Below;
    const char* m_Word;
};

// The stock words, each for a stock below its bound; the last for everything above.
constexpr std::array<cCapacityWord, 5> CAPACITY_WORDS{{
    {10, "#iC_ENTITY_97#"},
    {3000, "#iC_ENTITY_22#"},
    {5000, "#iC_ENTITY_23#"},
    {7500, "#iC_ENTITY_24#"},
    {10000, "#iC_ENTITY_25#"},
}};
constexpr const char* FULL_WORD = "#iC_ENTITY_26#";
} // namespace

void cBaseMineableAsteroid::ReadParameters(const cIASection& section)
{
    cBaseSpaceObject::ReadParameters(section);
    m_ExploitRate = section.RequireItem("ExploitRate").GetFloat();
}

void cMineableAsteroid::ReadInstanceParameters(const cIASection& section)
{
    cSpaceObject::ReadInstanceParameters(section);
    m_Capacity = FULL_CAPACITY;
    section.Read("Capacity", m_Capacity);
}

CString cMineableAsteroid::GetInfoText() const
{
    const char* word = FULL_WORD;
    for (const cCapacityWord& entry : CAPACITY_WORDS)
        if (m_Capacity < entry.m_Below)
        {
            word = entry.m_Word;
            break;
        }
    return CStringFormat("#iC_ENTITY_27#: %s", word);
}

float cMineableAsteroid::Exploit(float seconds)
{
    if (m_Capacity <= 0 || !GetBase())
        return 0;
    const float mined = std::min(GetBase()->m_ExploitRate * seconds, m_Capacity);
    m_Capacity -= mined;
    return mined;
}

void cMineableAsteroid::RegisterMembers(cMemberTable& members) const
{
    cSpaceObject::RegisterMembers(members);
    members.AddMember("Occupied", &cMineableAsteroid::m_Occupied);
    members.AddMember("Capacity", &cMineableAsteroid::m_Capacity);
}
