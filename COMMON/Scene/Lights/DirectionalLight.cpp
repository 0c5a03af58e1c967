#include "COMMON/Scene/Lights/DirectionalLight.h"

std::unique_ptr<c3dRoot> cDirectionalLight::Clone() const
{
    auto copy = std::make_unique<cDirectionalLight>(GetName());
    copy->m_Direction = m_Direction;
    CopyTo(*copy);
    return copy;
}

void cDirectionalLight::SetDirection(const tVec3<float>& direction)
{
    m_Direction = direction;
    OnLocalChanged();
}
