#include "COMMON/Scene/Lights/SpotLight.h"

std::unique_ptr<c3dRoot> cSpotLight::Clone() const
{
    auto copy = std::make_unique<cSpotLight>(GetName());
    copy->m_Position = m_Position;
    copy->m_Direction = m_Direction;
    CopyTo(*copy);
    return copy;
}

void cSpotLight::SetPosition(const tVec3<float>& position)
{
    m_Position = position;
    OnLocalChanged();
}

void cSpotLight::SetDirection(const tVec3<float>& direction)
{
    m_Direction = direction;
    OnLocalChanged();
}
