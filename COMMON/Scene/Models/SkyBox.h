#pragma once

#include "COMMON/Scene/Models/StaticModel.h"

class cRenderPassObj;

/// The background of a scene. It is never culled, and drawing moves it to the camera's eye and scales it by 100, so
/// the simulation must not read its placement.
class cSkyBox final : public cStaticModel
{
    DECLARE_KIND(cSkyBox, cStaticModel);

    std::unique_ptr<c3dRoot> Clone() const override { return CloneAs<cSkyBox>(); }
    bool CanBeCulled() const override { return false; }
    void Draw(cCamera& camera, eVisibility parentVisibility) override;

    /// Whether every pixel that a pass of a sky box draws, with the device's states as the pass has set them, shows
    /// the texture of stage 0 magnified: a step of one pixel, in any direction, crosses at most one texel of its first
    /// level. The bound holds wherever the camera looks, so it is found from the mesh, the projection and the size of
    /// the picture alone. False wherever it cannot be shown, and for the passes of other models.
    static bool IsSeenMagnified(const cRenderPassObj& pass);
};
