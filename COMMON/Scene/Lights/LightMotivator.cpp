#include "COMMON/Scene/Lights/LightMotivator.h"

void cLightMotivator::TakeBase(const cBaseLightMotivator& base)
{
    TakeBaseMover(base);
    m_Diffuse = base.m_Diffuse;
    m_Specular = base.m_Specular;
    m_Intensity = base.m_Intensity;
}

void cLightMotivator::CopyTo(cLightMotivator& other) const
{
    cMotivator::CopyTo(other);
    other.m_Diffuse = m_Diffuse;
    other.m_Specular = m_Specular;
    other.m_Intensity = m_Intensity;
}
