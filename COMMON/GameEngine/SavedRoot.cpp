#include "COMMON/GameEngine/SavedRoot.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/MultiKeyHashMap.h"
#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Math/StateChecksum.h"

namespace
{
using cEmbedded = cSavedFields::cEmbedded;
using cReference = cSavedFields::cReference;

constexpr int MAX_EMBEDDING_DEPTH = 1000;

struct cRegistry : tSingleton<cRegistry>
{
    tMultiKeyHashMap<cSavedRoot*, int> m_ById;
    int m_NextId = 0;
};

int IdOf(const cSavedRoot* object)
{
    return object ? object->GetID() : cSavedRoot::NO_ID;
}

struct cSaver
{
    void operator()(const auto* value) const { m_Writer.Write(*value); }
    void operator()(CString* text) const { m_Writer.WriteZString(*text); }
    void operator()(const cReference& reference) const { m_Writer.Write(IdOf(reference.m_Object)); }

    void operator()(const cEmbedded& embedded) const
    {
        if (embedded.m_Object)
            embedded.m_Object->Save(m_Writer);
        else
            m_Writer.Write(cSavedRoot::NO_ID);
    }

    cByteWriter& m_Writer;
};

struct cComparer
{
    template <class T> bool operator()(T* left, T* right) const { return *left == *right; }
    template <class A, class B> bool operator()(const A&, const B&) const { return std::is_same_v<A, B>; }
};

struct cSummer
{
    template <class T> uint32_t operator()(T* value) const { return StateChecksum(*value); }
    uint32_t operator()(const auto& /*link*/) const { return 0; }
};

struct cDumper
{
    CString operator()(int* value) const { return ToString(*value); }
    CString operator()(bool* value) const { return *value ? "TRUE" : "FALSE"; }
    CString operator()(float* value) const { return CStringFormat("%f", *value); }
    CString operator()(CString* text) const { return *text; }
    CString operator()(tVec3<float>* value) const { return CStringFormat("%f %f %f", value->x, value->y, value->z); }
    CString operator()(tVec2<float>* value) const { return CStringFormat("%f %f", value->x, value->y); }
    CString operator()(const auto& link) const { return ToString(IdOf(link.m_Object)); }
};
} // namespace

struct cSavedRoot::cLoader
{
    void operator()(auto* value) const { m_Reader.Read(*value); }
    void operator()(CString* text) const { *text = m_Reader.ReadZString(); }

    void operator()(const cReference& reference) const
    {
        reference.m_Set(nullptr);
        m_Owner.m_UnresolvedIDs.push_back(m_Reader.Read<int>());
    }

    void operator()(const cEmbedded& embedded) const
    {
        if (m_Depth >= MAX_EMBEDDING_DEPTH)
            m_Reader.Fail("Objects are embedded too deeply");
        const int id = m_Reader.Read<int>();
        if (cSavedRoot* object = embedded.m_Prepare(id != NO_ID))
            object->LoadAs(id, m_Reader, m_Depth + 1);
    }

    cSavedRoot& m_Owner;
    cByteReader& m_Reader;
    int m_Depth;
};

cSavedRoot::cSavedRoot() : m_ID(cRegistry::Get().m_NextId++)
{
    cRegistry::Get().m_ById.Add(m_ID, this);
}

cSavedRoot::~cSavedRoot()
{
    if (cRegistry* registry = cRegistry::GetIfExists())
        registry->m_ById.Remove(m_ID, this);
}

cSavedFields cSavedRoot::GetFields() const
{
    // One list serves loading too, so it holds writable pointers; const callers only read through them.
    cSavedFields fields;
    const_cast<cSavedRoot*>(this)->RegisterFields(fields);
    return fields;
}

size_t cSavedRoot::Save(cByteWriter& writer) const
{
    const size_t start = writer.GetSize();
    writer.Write(m_ID);
    for (const auto& field : GetFields())
        std::visit(cSaver{writer}, field.m_Member);
    SaveExtra(writer);
    return writer.GetSize() - start;
}

size_t cSavedRoot::Load(cByteReader& reader)
{
    const size_t start = reader.GetPosition();
    LoadAs(reader.Read<int>(), reader, 0);
    return reader.GetPosition() - start;
}

void cSavedRoot::LoadAs(int id, cByteReader& reader, int depth)
{
    auto& byId = cRegistry::Get().m_ById;
    byId.Remove(m_ID, this);
    m_ID = id;
    byId.Add(m_ID, this);

    m_UnresolvedIDs.clear();
    for (const auto& field : GetFields())
        std::visit(cLoader{*this, reader, depth}, field.m_Member);
    LoadExtra(reader);
}

void cSavedRoot::ResolveReferences()
{
    const std::vector<int> ids = std::exchange(m_UnresolvedIDs, {});
    auto id = ids.begin();
    for (const auto& field : GetFields())
    {
        if (const auto* reference = std::get_if<cReference>(&field.m_Member); reference && id != ids.end())
            reference->m_Set(SavedRootFind(*id++));
        else if (const auto* embedded = std::get_if<cEmbedded>(&field.m_Member); embedded && embedded->m_Object)
            embedded->m_Object->ResolveReferences();
    }
}

bool cSavedRoot::Equals(const cSavedRoot& other) const
{
    return std::ranges::equal(GetFields(), other.GetFields(), [](const auto& left, const auto& right) {
        return std::visit(cComparer(), left.m_Member, right.m_Member);
    });
}

uint32_t cSavedRoot::GetChecksum() const
{
    uint32_t sum = 0;
    for (const auto& field : GetFields())
        sum ^= std::visit(cSummer(), field.m_Member);
    return sum ^ GetExtraChecksum();
}

CString cSavedRoot::Dump() const
{
    CString text;
    for (const auto& field : GetFields())
        text += CStringFormat("%-20s%s\n", field.m_Name, std::visit(cDumper(), field.m_Member));
    return text + GetExtraDumpText() + '\n';
}

cSavedRoot* SavedRootFind(int id)
{
    return cRegistry::Get().m_ById.GetOr(id);
}

int SavedRootGetNextId()
{
    return cRegistry::Get().m_NextId;
}

void SavedRootSetNextId(int id)
{
    cRegistry::Get().m_NextId = id;
}
