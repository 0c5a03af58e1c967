#pragma once

#include "COMMON/Scene/Meshes/3dObject.h"
#include "COMMON/Scene/Meshes/BaseMorphed3dObject.h"

/// A mesh that the device bends towards its morph targets, if its material has the morph shader. The first three
/// targets with a positive weight count.
class cMorphed3dObject final : public c3dObject
{
    DECLARE_KIND(cMorphed3dObject, c3dObject);

    cMorphed3dObject() = default;

    /// With an empty definition of its own, for the caller to fill.
    explicit cMorphed3dObject(const CString& name);

    /// All the copy's weights are 0.
    std::unique_ptr<c3dRoot> Clone() const override { return CloneAs<cMorphed3dObject>(); }
    cBaseMorphed3dObject* GetBase() const { return static_cast<cBaseMorphed3dObject*>(c3dObject::GetBase()); }

    /// The last target has no weight, so it never shows: setting it does nothing, as for a target that does not exist.
    void SetWeight(int target, float weight);
    float GetWeight(int target);

    std::span<const float> GetMorphWeights() override;
    void BeginDraw(cScene& scene, const cRenderPassObj& pass) override;

private:
    void SizeWeights();

    tArray<float> m_Weights; ///< By target; entry 0 is never drawn.
};
