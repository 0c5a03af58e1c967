#include "COMMON/System/InfAnalyzer/IASection.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Platform/Os/BulkMemory.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/InfAnalyzer/ItemPlace.h"

namespace
{
constexpr size_t SMALLEST_ARENA = 1024;
}

cIASection::cIASection(cInfAnalyzer* owner, size_t expectedBytes)
    : m_OwnedArena(
          std::make_unique<std::pmr::monotonic_buffer_resource>(SMALLEST_ARENA + expectedBytes, Os::GetBulkMemory())),
      m_Arena(*m_OwnedArena),
      m_Name("Root"),
      m_Owner(owner)
{
}

cIASection::cIASection(const CString& name, cIASection& parent)
    : m_Arena(parent.m_Arena), m_Name(name), m_Parent(&parent)
{
}

cIASection::~cIASection() = default;

CString cIASection::GetFileName() const
{
    if (m_SourceName)
        return *m_SourceName;
    if (m_Parent)
        return m_Parent->GetFileName();
    return m_Owner ? m_Owner->GetFileName() : CString();
}

void cIASection::SetPlace(std::shared_ptr<const CString> sourceName, int line)
{
    m_SourceName = std::move(sourceName);
    m_Line = line;
}

const cIASection* cIASection::GetSection(std::string_view name) const
{
    return m_Sections.Find(name);
}

cIASection* cIASection::GetSection(std::string_view name)
{
    return m_Sections.Find(name);
}

const cIAItem* cIASection::GetItem(std::string_view name) const
{
    return m_Items.Find(name);
}

cIAItem* cIASection::GetItem(std::string_view name)
{
    return m_Items.Find(name);
}

const cIASection& cIASection::RequireSection(std::string_view name) const
{
    if (const cIASection* section = GetSection(name))
        return *section;
    ThrowMissing("section", name);
}

const cIAItem& cIASection::RequireItem(std::string_view name) const
{
    if (const cIAItem* item = GetItem(name))
        return *item;
    ThrowMissing("item", name);
}

const cIASection& cIASection::GetSectionOrEmpty(std::string_view name) const
{
    static const cIASection empty;
    const cIASection* section = GetSection(name);
    return section ? *section : empty;
}

CString cIASection::GetString(std::string_view key, const CString& fallback) const
{
    return Find<CString>(key).value_or(fallback);
}

float cIASection::GetFloat(std::string_view key, float fallback) const
{
    return Find<float>(key).value_or(fallback);
}

int cIASection::GetInt(std::string_view key, int fallback) const
{
    return Find<int>(key).value_or(fallback);
}

bool cIASection::GetBool(std::string_view key, bool fallback) const
{
    return Find<bool>(key).value_or(fallback);
}

cIASection& cIASection::AddSection(const CString& name)
{
    cIASection& child = AddUntrimmedSection(name);
    child.m_Name.Trim();
    return child;
}

cIASection& cIASection::AddUntrimmedSection(const CString& name)
{
    return m_Sections.Emplace(name, *this);
}

bool cIASection::operator==(const cIASection& other) const
{
    return m_Name == other.m_Name && m_Items == other.m_Items && m_Sections == other.m_Sections;
}

void cIASection::ThrowMissing(const char* kind, std::string_view name) const
{
    const CString line = m_Line > 0 ? CStringFormat(", line %d,", m_Line) : CString();
    throw cException(
        CStringFormat("Section [%s] of '%s'%s has no %s '%s'", m_Name, ShownFileName(GetFileName()), line, kind, name));
}
