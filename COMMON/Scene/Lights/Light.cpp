#include "COMMON/Scene/Lights/Light.h"

#include "COMMON/Graphics/Api/States.h"
#include "COMMON/Scene/Lights/BaseLightFactory.h"
#include "COMMON/Scene/Lights/Universe.h"

namespace
{
/// The share of a light's strength that is left at its range.
constexpr float STRENGTH_AT_RANGE = 0.1f;
} // namespace

cLight::cLight(const CString& name, eLightKind kind) : m_Kind(kind)
{
    const tRef<cBaseLight> base = cBaseLightFactory::Get().Create(name, kind);
    m_Record = base->m_Record;
    SetBase(base);
    JoinGroup(cUniverse::DEFAULT_GROUP);
}

cLight::~cLight()
{
    LeaveAllGroups();
    ReleaseScene();
    ReleaseParent();
}

void cLight::ApplyBase(cBase3dRoot& base)
{
    const auto& definition = static_cast<cBaseLight&>(base);
    m_Record = definition.m_Record;
    TakeBase(definition);
    c3dRoot::ApplyBase(base);
}

void cLight::CopyTo(cLight& other) const
{
    other.m_Record = m_Record;
    other.m_InnerRadius = m_InnerRadius;
    other.LeaveAllGroups();
    for (const tRef<cLightGroup>& group : m_Groups)
        other.Join(group);
    cLightMotivator::CopyTo(other);
    cSceneDepender3dRoot::CopyTo(other);
}

void cLight::JoinGroup(uint32_t key)
{
    Join(&cUniverse::Get().GetOrAddGroup(key));
}

void cLight::Join(const tRef<cLightGroup>& group)
{
    group->m_Lights.Add(this);
    m_Groups.Add(group);
}

void cLight::LeaveGroup(uint32_t key)
{
    const auto joined = std::ranges::find(m_Groups, key, &cLightGroup::GetKey);
    if (joined == m_Groups.end())
        return;
    (*joined)->m_Lights.Remove(this, false);
    m_Groups.RemoveAt(static_cast<int>(joined - m_Groups.begin()), true);
}

void cLight::LeaveAllGroups()
{
    while (!m_Groups.IsEmpty())
        LeaveGroup(m_Groups[0]->GetKey());
}

void cLight::Apply(const c3dRoot*, uint32_t index)
{
    cGfxApi::SetLight(index, GetDeviceRecord());
}

const cLightRecord& cLight::GetDeviceRecord()
{
    UpdatePlacement();
    m_Record.Diffuse = GetDiffuse() * GetIntensity();
    m_Record.Specular = GetSpecular() * GetIntensity();
    return m_Record;
}

tVec3<float> cLight::GetWorldPosition() const
{
    UpdatePlacement();
    return m_Record.Position;
}

tVec3<float> cLight::GetWorldDirection() const
{
    UpdatePlacement();
    return m_Record.Direction;
}

void cLight::UpdatePlacement() const
{
    if (m_PlacementValid)
        return;
    const mat4x4& parentWorld = GetParentWorldMatrix();
    m_Record.Position = parentWorld.TransformPoint(GetLocalPosition());
    m_Record.Direction = parentWorld.TransformDirection(GetLocalDirection()).Normalized();
    m_PlacementValid = true;
}

void cLight::OnLocalChanged()
{
    c3dRoot::OnLocalChanged();
    m_PlacementValid = false;
}

void cLight::SetInnerRadius(float radius)
{
    if (HasRange())
        m_InnerRadius = radius;
}

void cLight::SetRange(float range)
{
    if (!HasRange())
        return;
    m_Record.Range = range;
    m_Record.Attenuation2 = range == 0 ? 0 : (1 - STRENGTH_AT_RANGE) / (range * (range * STRENGTH_AT_RANGE));
}
