#include "COMMON/Factory/Product.h"

#include "COMMON/Datatypes/NameRegistry.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/System/Logs.h"

namespace
{
struct cMemberTables : tSingleton<cMemberTables>
{
    std::array<std::unique_ptr<cMemberTable>, PRODUCT_CLASS_COUNT> m_ByClass;
};
} // namespace

cProduct::~cProduct()
{
    if (cProductHolder* holder = cProductHolder::GetIfExists())
        holder->Forget(*this);
}

void cProduct::AssignNewID()
{
    SetID(cProductHolder::Get().TakeNextID(GetClassID()));
}

void cProduct::SetID(int id)
{
    if (id == NO_ENTITY_ID || ClassOfEntityID(id) != GetClassID())
        throw cException(CStringFormat("%d is no identifier for a product of class %d", id, GetClassID()));
    cProductHolder::Get().ChangeID(*this, id);
}

void cProduct::Save(cByteWriter& writer) const
{
    writer.Write<int32_t>(m_ID);
}

void cProduct::Load(cByteReader& reader)
{
    const int id = reader.Read<int32_t>();
    if (id == NO_ENTITY_ID)
        return;
    if (ClassOfEntityID(id) != GetClassID())
        reader.Fail(
            CStringFormat("A product of class %d has an identifier of class %d", GetClassID(), ClassOfEntityID(id)));
    SetID(id);
}

const cMemberTable& cProduct::EnsureMembers() const
{
    std::unique_ptr<cMemberTable>& table = cMemberTables::Get().m_ByClass.at(GetClassID());
    if (!table)
    {
        table = std::make_unique<cMemberTable>();
        RegisterMembers(*table);
    }
    return *table;
}

void cProduct::FreeMemberTables()
{
    cMemberTables::Destroy();
}

size_t cProduct::SaveMembers(cByteWriter& writer) const
{
    const size_t start = writer.GetSize();
    writer.Write<uint32_t>(0);
    for (const auto& member : EnsureMembers())
    {
        if (member->IsSaved())
            SaveRecord(*member, writer);
    }
    writer.WriteAt(start, static_cast<uint32_t>(writer.GetSize() - start));

    Save(writer);
    return writer.GetSize() - start;
}

void cProduct::SaveRecord(const cMemberInfo& member, cByteWriter& writer) const
{
    const int nameIndex = GetMemberNameIndex(member.GetName());
    if (nameIndex > UINT16_MAX)
        throw cException("A saved game cannot hold so many names");

    const size_t start = writer.GetSize();
    writer.Write<uint16_t>(0);
    writer.Write(static_cast<uint16_t>(nameIndex));

    const size_t valueStart = writer.GetSize();
    member.Write(*this, writer);
    const size_t length = writer.GetSize() - valueStart;
    if (length > UINT16_MAX)
    {
        const CString message = CStringFormat("Tul hosszu membert probalunk menteni  ClassID: %d Member: %s",
                                              GetClassID(), member.GetName());
        LogWarning(message);
        throw cException(message);
    }
    writer.WriteAt(start, static_cast<uint16_t>(length));
}

namespace
{
/// Calls `visit` with each record of the block whose name the table knows, and the record's value.
template <class Visit> void ReadRecords(const cMemberTable& members, cByteReader& reader, Visit visit)
{
    const auto blockSize = reader.Read<uint32_t>();
    if (blockSize < sizeof(blockSize))
        reader.Fail("A member block is shorter than its own size field");
    for (cByteReader records = reader.ReadBlock(blockSize - sizeof(blockSize)); !records.IsAtEnd();)
    {
        const auto length = records.Read<uint16_t>();
        const cMemberInfo* member = members.Find(GetMemberNameByIndex(records.Read<uint16_t>()));
        cByteReader value = records.ReadBlock(length);
        if (member)
            visit(*member, value);
    }
}
} // namespace

size_t cProduct::LoadMembers(cByteReader& reader)
{
    const size_t start = reader.GetPosition();
    const cMemberTable& members = EnsureMembers();
    m_Unresolved.clear();
    for (const auto& member : members)
        member->Reset(*this);

    ReadRecords(members, reader, [&](const cMemberInfo& member, cByteReader& value) {
        if (std::vector<int> ids = member.Read(*this, value); !ids.empty())
            m_Unresolved.push_back({&member, std::move(ids)});
    });

    Load(reader);
    return reader.GetPosition() - start;
}

void cProduct::CheckMembers(const cMemberTable& members, cByteReader& reader)
{
    ReadRecords(members, reader, [](const cMemberInfo& member, cByteReader& value) { member.Check(value); });
}

void cProduct::ResolvePointerMembers()
{
    for (const auto& [member, ids] : std::exchange(m_Unresolved, {}))
        member->Resolve(*this, ids);
}

void cProduct::AbandonLoad()
{
    for (const auto& [member, ids] : std::exchange(m_Unresolved, {}))
        member->Reset(*this);
    m_Unfinished = true;
}

int cProduct::SavePointerMember(const cRoot* target) const
{
    if (!target)
        return NO_ENTITY_ID;
    if (const auto* product = KindCast<cProduct>(target))
        return product->GetID();

    if (const CString* stringID = FindStringID())
        LogWarning(CStringFormat("!!! Szolj a programozoknak !!!! Hiba a %s objektum menteseben. EntityID: %d",
                                 *stringID, m_ID));
    else
        LogWarning(CStringFormat("!!! Szolj a programozoknak !!!! Hiba menteseben. EntityID: %d", m_ID));
    return NO_ENTITY_ID;
}

cProduct* cProduct::LookupEntity(int id)
{
    if (id == NO_ENTITY_ID)
        return nullptr;
    cProduct* product = cProductHolder::Get().SearchIDIndex(id);
    if (!product)
        LogWarning("Entity not found! (LOAD SYSTEM)");
    return product;
}

uint32_t cProduct::ComputeChecksum() const
{
    uint32_t checksum = 0;
    for (const auto& member : EnsureMembers())
        checksum ^= member->GetChecksum(*this);
    return checksum ^ GetSyncChecksum();
}

CString cProduct::DumpMembers() const
{
    CString text;
    for (const auto& member : EnsureMembers())
        text += CStringFormat("%-20s%s\n", member->GetName(), member->GetText(*this));
    return text + GetStateText() + '\n';
}

CString cProduct::GetDumpName() const
{
    if (const CString* stringID = FindStringID(); stringID && !stringID->IsEmpty())
        return *stringID;
    return CStringFormat("#%d", m_ID);
}

CString cProduct::GetCallbackName(cEventFunction function) const
{
    for (const auto& member : EnsureMembers())
    {
        if (function && member->GetCallback() == function)
            return member->GetName();
    }
    return {};
}

cEventFunction cProduct::GetCallbackByName(std::string_view name) const
{
    for (const auto& member : EnsureMembers())
    {
        if (member->GetCallback() && member->GetName() == name)
            return member->GetCallback();
    }
    return {};
}
