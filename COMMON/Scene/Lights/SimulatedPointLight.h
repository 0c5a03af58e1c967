#pragma once

#include "COMMON/Scene/Lights/Light.h"

/// A sun: each model gets parallel light of full strength that comes from this point.
class cSimulatedPointLight final : public cLight
{
    DECLARE_KIND(cSimulatedPointLight, cLight);

    explicit cSimulatedPointLight(const CString& name) : cLight(name, LIGHT_SIMULATED_POINT) {}

    std::unique_ptr<c3dRoot> Clone() const override;
    void ApplyBase(cBase3dRoot& base) override;

    /// Sends nothing without a model.
    void Apply(const c3dRoot* litModel, uint32_t index) override;
    tVec3<float> GetLocalDirection() const override { return Vec3One; }

    void SetPosition(const tVec3<float>& position);
    tVec3<float> GetLocalPosition() const override { return m_Position; }

private:
    tVec3<float> m_Position;
};
