#include "tests/COMMON/Factory/Support/MemberNames.h"

#include "COMMON/Datatypes/ByteWriter.h"

cMemberNames::cMemberNames(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        m_Registry.GetNumber(name);
    UpdateList();
    MemberNameRegistry = &m_Registry;
    MemberNameList = &m_List;
}

cMemberNames::~cMemberNames()
{
    MemberNameRegistry = nullptr;
    MemberNameList = nullptr;
}

std::vector<std::byte> cMemberNames::Save(const cProduct& product)
{
    cByteWriter writer;
    product.SaveMembers(writer);
    UpdateList();
    return writer.TakeBytes();
}

void cMemberNames::UpdateList()
{
    m_List.SetSize(m_Registry.GetCount());
    for (const auto& [name, number] : m_Registry)
        m_List[number] = name;
}
