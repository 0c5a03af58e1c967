#include "game/GUI/Editor/EditorEntry.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Math/Rotation.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Space/Objects/BackgroundSphere.h"

#include <algorithm>
#include <array>
#include <numbers>

namespace
{
constexpr const char* GROUP_BASE = "GROUP";

/// The keys that a save writes from the live entity, with the format of each of their values.
struct sTransformKey
{
    const char* m_Name;
    std::array<const char*, 4> m_Formats; ///< Null past the last value.
};
constexpr sTransformKey TRANSFORM_KEYS[] = {{"Pos", {"%.0f", "%.0f", "%.0f", nullptr}},
                                            {"Rot", {"%.1f", "%.1f", "%.1f", "%.0f"}},
                                            {"Scale", {"%.2f", "%.2f", "%.2f", nullptr}}};

/// A transform that reads as the file's number at the editor's precision is written as that number: a place that the
/// editor did not change keeps the figures of the file.
void SetValues(cEditorNode& root, const CString& name, std::initializer_list<double> values)
{
    const sTransformKey& key = *std::ranges::find_if(TRANSFORM_KEYS, [&](const auto& k) { return name == k.m_Name; });
    cEditorItem& item = root.ResetItem(name);
    item.m_Formats.assign(key.m_Formats.begin(), key.m_Formats.end());
    size_t place = 0;
    for (const double value : values)
        item.m_Values.push_back(CStringFormat(key.m_Formats.at(place++), value));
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
    {
        cEditorItem& item = m_Root->ResetItem(name);
        item.m_Values = source->m_Values;
        item.m_ReadNumbers = source->m_ReadNumbers;
        item.m_Formats = source->m_Formats;
    }
}

void cEditorEntry::WritePosition()
{
    if (!m_Entity)
        return;
    const tVec3<float> p = m_Entity->GetPosition();
    SetValues(*m_Root, "Pos", {p.x, p.y, p.z});
}

void cEditorEntry::WriteRotation()
{
    if (!m_Entity)
        return;
    const tVec4 axisAngle = AxAngFromQuat(m_Entity->GetRotation());
    const double degrees = axisAngle.w * 180.0 / std::numbers::pi;
    SetValues(*m_Root, "Rot", {axisAngle.x, axisAngle.y, axisAngle.z, degrees});
}

void cEditorEntry::WriteScale()
{
    if (!m_Entity)
        return;
    const tVec3<float>& s = m_Entity->GetSize();
    SetValues(*m_Root, "Scale", {s.x, s.y, s.z});
}

void cEditorEntry::WriteToSection(cIASection& section)
{
    if (!m_Entity)
        return;
    m_Root->m_Name = m_Entity->GetStringID();
    const cEditorItem* base = m_Root->FindItem("Base");
    if (!base || base->m_Values.empty() || StringToUpper(base->m_Values[0]) == GROUP_BASE)
        return;
    // A sky stands wherever the camera does: its place in the file is the file's.
    if (!KindCast<cBackgroundSphere>(m_Entity))
        WritePosition();
    WriteRotation();
    WriteScale();
    m_Root->ToSection(section);
}

void cEditorEntry::SetItemValue(const CString& name, const CString& value)
{
    m_Root->ResetItem(name).m_Values.push_back(value);
}
