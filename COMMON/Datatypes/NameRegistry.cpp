#include "COMMON/Datatypes/NameRegistry.h"

int cNameRegistry::GetNumber(std::string_view name)
{
    const int* known = m_Numbers.Find(name);
    return known ? *known : m_Numbers.Add(name, GetCount());
}

int GetMemberNameIndex(std::string_view name)
{
    if (!MemberNameRegistry)
        throw cException(CStringFormat("Member '%s' is saved without a table of member names", name));
    return MemberNameRegistry->GetNumber(name);
}

const CString& GetMemberNameByIndex(int index)
{
    if (!MemberNameList || !MemberNameList->IsValidIndex(index))
        throw cException(CStringFormat("The table of member names has no number %d", index));
    return (*MemberNameList)[index];
}
