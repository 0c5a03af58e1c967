#include "game/GUI/Editor/EditorEntry.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Math/Rotation.h"
#include "game/Entities/Core/SpaceEntity.h"

#include <numbers>

namespace
{
constexpr const char* GROUP_BASE = "GROUP";

void SetValues(cEditorNode& root, const CString& name, std::initializer_list<CString> values)
{
    cEditorItem& item = root.ResetItem(name);
    item.m_Values.assign(values);
}
} // namespace

std::unique_ptr<cEditorEntry> cEditorEntry::Clone() const
{
    auto copy = std::make_unique<cEditorEntry>();
    copy->m_Root = m_Root ? m_Root->Clone(nullptr) : nullptr;
    copy->m_Entity = m_Entity;
    return copy;
}

void cEditorEntry::CopyFrom(const cEditorEntry& other)
{
    const CString name = m_Root ? m_Root->m_Name : CString();
    m_Root = other.m_Root->Clone(nullptr);
    m_Root->m_Name = name;
    WritePosition();
    WriteRotation();
    WriteScale();
}

void cEditorEntry::CopyItemFrom(const cEditorEntry& other, const CString& name)
{
    if (const cEditorItem* source = other.m_Root->FindItem(name))
        m_Root->ResetItem(name).m_Values = source->m_Values;
}

void cEditorEntry::WritePosition()
{
    if (!m_Entity)
        return;
    const tVec3<float> p = m_Entity->GetPosition();
    SetValues(*m_Root, "Pos", {CStringFormat("%.0f", p.x), CStringFormat("%.0f", p.y), CStringFormat("%.0f", p.z)});
}

void cEditorEntry::WriteRotation()
{
    if (!m_Entity)
        return;
    const tVec4 axisAngle = AxAngFromQuat(m_Entity->GetRotation());
    const double degrees = axisAngle.w * 180.0 / std::numbers::pi;
    SetValues(*m_Root, "Rot",
              {CStringFormat("%.1f", axisAngle.x), CStringFormat("%.1f", axisAngle.y),
               CStringFormat("%.1f", axisAngle.z), CStringFormat("%.0f", degrees)});
}

void cEditorEntry::WriteScale()
{
    if (!m_Entity)
        return;
    const tVec3<float>& s = m_Entity->GetSize();
    SetValues(*m_Root, "Scale", {CStringFormat("%.2f", s.x), CStringFormat("%.2f", s.y), CStringFormat("%.2f", s.z)});
}

void cEditorEntry::WriteToSection(cIASection& section)
{
    if (!m_Entity)
        return;
    m_Root->m_Name = m_Entity->GetStringID();
    const cEditorItem* base = m_Root->FindItem("Base");
    if (!base || base->m_Values.empty() || StringToUpper(base->m_Values[0]) == GROUP_BASE)
        return;
    WritePosition();
    WriteRotation();
    WriteScale();
    m_Root->ToSection(section);
}

void cEditorEntry::SetItemValue(const CString& name, const CString& value)
{
    m_Root->ResetItem(name).m_Values.push_back(value);
}
