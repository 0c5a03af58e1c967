#include "COMMON/Factory/MemberTable.h"

const cMemberInfo* cMemberTable::Find(std::string_view name) const
{
    const auto* member = m_Members.Find(name);
    return member ? member->get() : nullptr;
}

void cMemberTable::Add(std::unique_ptr<cMemberInfo> member)
{
    const CString name = member->GetName();
    m_Members.Add(name, std::move(member));
}
