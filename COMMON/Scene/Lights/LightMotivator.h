#pragma once

#include "COMMON/Scene/Animation/Motivator.h"
#include "COMMON/Scene/Lights/BaseLight.h"

/// The part of a light that can be animated: its colours, and the intensity that they are multiplied by.
class cLightMotivator : public cMotivator
{
public:
    void TakeBase(const cBaseLightMotivator& base);

    const frgba& GetDiffuse() const { return m_Diffuse; }
    const frgba& GetSpecular() const { return m_Specular; }
    float GetIntensity() const { return m_Intensity; }
    void SetDiffuse(const frgba& color) { m_Diffuse = color; }
    void SetSpecular(const frgba& color) { m_Specular = color; }
    void SetIntensity(float intensity) { m_Intensity = intensity; }

protected:
    void CopyTo(cLightMotivator& other) const;

private:
    frgba m_Diffuse = FrgbaWhite;
    frgba m_Specular;
    float m_Intensity = 1;
};
