#include "game/EntityAssistantClasses/NeededInventions.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/Products.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/EntityAssistantClasses/Research.h"

#include <array>

namespace
{
bool CountsAsResearched(const cInvention* invention, bool prototypesCount)
{
    if (!invention)
        return false;
    return prototypesCount ? invention->IsResearched() : invention->m_State == INVENTION_RESEARCHED;
}
/// A base requirement of these names stands for what every empire has from the start.
bool IsNoRequirement(const CString& lowerName)
{
    return lowerName.IsEmpty() || lowerName == "none" || lowerName == "basic systems";
}

/// The alternatives of one requirement text; an empty first one means that the text asks for nothing.
std::array<CString, 4> SplitAlternatives(const CString& text)
{
    std::array<CString, 4> fields = StringSplitFields(text);
    for (CString& field : fields)
    {
        field = StringTrim(field);
        if (field == "none")
            field.Empty();
    }
    return fields;
}

tProductPtr<cNeededInventions> MakeSet(const cEmpire& empire, const std::array<CString, 4>& names)
{
    tProductPtr<cNeededInventions> set(new cNeededInventions);
    set->AssignNewID();
    cInvention** places[] = {&set->m_Invention1, &set->m_Invention2, &set->m_Invention3, &set->m_Invention4};
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (!names[i].IsEmpty())
            *places[i] = empire.FindInventionOfEmpire(names[i]);
    }
    return set;
}

void ReadSetsOf(cInvention& invention, const cEmpire& empire)
{
    const CString baseName = StringToLower(invention.m_BaseReqName);
    if (!IsNoRequirement(baseName))
        invention.AddNeededInventionSet(MakeSet(empire, {baseName, {}, {}, {}}));
    for (const CString* text : {&invention.m_Req1Name, &invention.m_Req2Name, &invention.m_Req3Name})
    {
        const std::array<CString, 4> names = SplitAlternatives(*text);
        if (!names[0].IsEmpty())
            invention.AddNeededInventionSet(MakeSet(empire, names));
    }
}
} // namespace

void cNeededInventions::ReadAll(cEmpire& empire)
{
    for (cInvention* invention : AllProducts<cInvention>().Collect())
    {
        if (invention->GetOwner() == &empire)
            ReadSetsOf(*invention, empire);
    }
    if (cResearch* research = empire.GetResearch())
        research->RefreshInventions();
}

bool cNeededInventions::IsMet(bool prototypesCount) const
{
    for (const cInvention* invention : {m_Invention1, m_Invention2, m_Invention3, m_Invention4})
    {
        if (CountsAsResearched(invention, prototypesCount))
            return true;
    }
    return false;
}

void cNeededInventions::RegisterMembers(cMemberTable& members) const
{
    cProduct::RegisterMembers(members);
    members.AddMember("Invention1", &cNeededInventions::m_Invention1);
    members.AddMember("Invention2", &cNeededInventions::m_Invention2);
    members.AddMember("Invention3", &cNeededInventions::m_Invention3);
    members.AddMember("Invention4", &cNeededInventions::m_Invention4);
}
