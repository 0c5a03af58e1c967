#pragma once

#include "COMMON/Scene/Lights/Light.h"

/// Parallel light from far away.
class cDirectionalLight final : public cLight
{
    DECLARE_KIND(cDirectionalLight, cLight);

    explicit cDirectionalLight(const CString& name) : cLight(name, LIGHT_DIRECTIONAL) {}

    std::unique_ptr<c3dRoot> Clone() const override;

    /// The way that the light travels.
    void SetDirection(const tVec3<float>& direction);
    tVec3<float> GetLocalDirection() const override { return m_Direction; }

private:
    tVec3<float> m_Direction = Vec3UnitZ;
};
