#include "game/Effects/Parameters/VarSection.h"

#include "COMMON/System/InfAnalyzer/IASection.h"

namespace Effect
{
cVarSection& cVarSection::AddSection(const CString& name)
{
    return Add<cVarSection>(name);
}

cVarBool& cVarSection::AddBool(const CString& name, bool defaultValue)
{
    return Add<cVarBool>(name, defaultValue);
}

cVarInt& cVarSection::AddInt(const CString& name, int defaultValue, tVarRange<int> range)
{
    return Add<cVarInt>(name, range.Clamp(defaultValue), range);
}

cVarFloat& cVarSection::AddFloat(const CString& name, float defaultValue, tVarRange<float> range)
{
    return Add<cVarFloat>(name, range.Clamp(defaultValue), range);
}

cVarVec4& cVarSection::AddVec4(const CString& name, const tVec4& defaultValue)
{
    return Add<cVarVec4>(name, defaultValue);
}

cVarFile& cVarSection::AddFile(const CString& name, const CString& extension)
{
    return Add<cVarFile>(name, extension);
}

cVarEnum& cVarSection::AddEnum(const CString& name, std::initializer_list<const char*> valueNames, int defaultValue)
{
    cVarEnum& choice = Add<cVarEnum>(name);
    for (const char* valueName : valueNames)
        choice.AddValue(valueName, choice.GetValues().GetCount());
    choice.SetDefault(defaultValue);
    return choice;
}

cVarKeyBool& cVarSection::AddKeyBool(const CString& name)
{
    return Add<cVarKeyBool>(name);
}

cVarKeyFloat& cVarSection::AddKeyFloat(const CString& name, tVarRange<float> range)
{
    return Add<cVarKeyFloat>(name, range);
}

cVarKeyVec2& cVarSection::AddKeyVec2(const CString& name)
{
    return Add<cVarKeyVec2>(name);
}

cVarKeyVec3& cVarSection::AddKeyVec3(const CString& name)
{
    return Add<cVarKeyVec3>(name);
}

cVarKeyARGB& cVarSection::AddKeyARGB(const CString& name)
{
    return Add<cVarKeyARGB>(name);
}

cVarItem* cVarSection::FindItem(std::string_view name, int hint) const
{
    const size_t count = m_Items.size();
    const size_t start = static_cast<size_t>(hint) < count ? hint : 0;
    for (size_t step = 0; step < count; ++step)
    {
        cVarItem& item = *m_Items[(start + step) % count];
        if (item.GetName() == name)
            return &item;
    }
    return nullptr;
}

std::unique_ptr<cVarItem> cVarSection::Clone() const
{
    auto copy = std::make_unique<cVarSection>(GetName());
    for (const auto& item : m_Items)
        copy->m_Items.push_back(item->Clone());
    return copy;
}

void cVarSection::Assign(const cVarItem& other)
{
    const auto& sources = dynamic_cast<const cVarSection&>(other).m_Items;
    for (size_t i = 0; i < m_Items.size(); ++i)
        m_Items[i]->Assign(*sources.at(i));
}

void cVarSection::ResetToDefault()
{
    for (const auto& item : m_Items)
        item->ResetToDefault();
}

void cVarSection::Read(const cIASection& section)
{
    if (GetName().IsEmpty())
        return ReadItems(section);

    for (const cIASection& child : section.GetSections())
    {
        if (child.GetName() == GetName())
            ReadItems(child);
    }
}

void cVarSection::Write(cIASection& section) const
{
    if (m_Items.empty())
        return;

    cIASection& target = GetName().IsEmpty() ? section : section.AddSection(GetName());
    for (const auto& item : m_Items)
        item->Write(target);
}

void cVarSection::ReadItems(const cIASection& section)
{
    for (const auto& item : m_Items)
        item->Read(section);
}
} // namespace Effect
