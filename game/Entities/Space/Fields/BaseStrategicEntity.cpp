#include "game/Entities/Space/Fields/BaseStrategicEntity.h"

#include "COMMON/System/InfAnalyzer/IAItem.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/Logs.h"

#include <algorithm>
#include <utility>

namespace
{
/// The group modifier that protects against a field. An unknown name is warned of and protects against nothing, so
/// that the field still works.
int ReadProtection(const CString& name, const CString& fileName)
{
    const int type = cModifierServer::Get().GetModifierType(name);
    if (IsValidModifierType(type))
        return type;
    LogWarning("The field of '" + fileName + "' names the unknown modifier '" + name +
               "'; nothing protects against it");
    return MODIFIER_DUMMY_MODIFIER;
}
} // namespace

void cBaseStrategicEntity::ReadParameters(const cIASection& section)
{
    cBaseSpaceEntity::ReadParameters(section);
    m_BoundingRadius = 0;
    const cIASection* field = section.GetSection("Field");
    if (!field)
        return;
    m_Skill = field->GetString("Skill");
    if (const cIAItem* modifier = field->GetItem("Modifier"))
        m_Modifier = ReadProtection(modifier->GetString(), section.GetFileName());
    // The sphere list is read only under a section spelled exactly so; data with another spelling has no area.
    if (field->GetName() != "Field")
        return;
    for (const cIASection& child : field->GetSections())
    {
        if (child.GetName() != "Sphere")
            continue;
        const cFieldSphere sphere = ReadSphere(child);
        m_BoundingRadius = std::max(m_BoundingRadius, sphere.m_RelPos.Length() + sphere.m_OuterRadius);
        m_Spheres.push_back(sphere);
    }
}

cFieldSphere cBaseStrategicEntity::ReadSphere(const cIASection& section)
{
    cFieldSphere sphere;
    for (const cIAItem& item : section.GetItems())
    {
        const CString& name = item.GetName();
        if (name == "RelPos")
            sphere.m_RelPos = {item.GetFloat(0), item.GetFloat(1), item.GetFloat(2)};
        else if (name == "InnerRadius")
            sphere.m_InnerRadius = item.GetFloat(0);
        else if (name == "OuterRadius")
            sphere.m_OuterRadius = item.GetFloat(0);
        else if (name == "Value")
            sphere.m_Value = std::max(item.GetFloat(0), 0.0f);
    }
    if (sphere.m_InnerRadius > sphere.m_OuterRadius)
        std::swap(sphere.m_InnerRadius, sphere.m_OuterRadius);
    return sphere;
}
