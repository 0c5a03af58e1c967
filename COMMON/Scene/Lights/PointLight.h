#pragma once

#include "COMMON/Scene/Lights/Light.h"

/// Shines all round, and fades to a tenth at its range. It is the one kind that hiding switches off.
class cPointLight final : public cLight
{
    DECLARE_KIND(cPointLight, cLight);

    explicit cPointLight(const CString& name) : cLight(name, LIGHT_POINT) {}

    std::unique_ptr<c3dRoot> Clone() const override;
    void ApplyBase(cBase3dRoot& base) override;
    bool IsOff() const override { return IsHidden(); }

    void SetPosition(const tVec3<float>& position);
    tVec3<float> GetLocalPosition() const override { return m_Position; }

private:
    tVec3<float> m_Position;
};
