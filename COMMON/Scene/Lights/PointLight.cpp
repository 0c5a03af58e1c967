#include "COMMON/Scene/Lights/PointLight.h"

std::unique_ptr<c3dRoot> cPointLight::Clone() const
{
    auto copy = std::make_unique<cPointLight>(GetName());
    copy->m_Position = m_Position;
    CopyTo(*copy);
    return copy;
}

void cPointLight::SetPosition(const tVec3<float>& position)
{
    m_Position = position;
    OnLocalChanged();
}

void cPointLight::ApplyBase(cBase3dRoot& base)
{
    const auto& definition = static_cast<cBasePointLight&>(base);
    SetBase(&base);
    cLight::ApplyBase(base);
    SetInnerRadius(definition.m_InnerRadius);
    SetRange(definition.m_Range);
    SetPosition(definition.m_Position);
}
