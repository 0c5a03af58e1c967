#pragma once

#include "COMMON/Scene/Lights/Light.h"

/// Shines within a cone.
class cSpotLight final : public cLight
{
    DECLARE_KIND(cSpotLight, cLight);

    explicit cSpotLight(const CString& name) : cLight(name, LIGHT_SPOT) {}

    std::unique_ptr<c3dRoot> Clone() const override;

    void SetPosition(const tVec3<float>& position);
    tVec3<float> GetLocalPosition() const override { return m_Position; }

    /// The way that the light travels.
    void SetDirection(const tVec3<float>& direction);
    tVec3<float> GetLocalDirection() const override { return m_Direction; }

private:
    tVec3<float> m_Position;
    tVec3<float> m_Direction;
};
