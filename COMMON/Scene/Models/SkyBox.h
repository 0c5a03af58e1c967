#pragma once

#include "COMMON/Scene/Models/StaticModel.h"

/// The background of a scene. It is never culled, and drawing moves it to the camera's eye and scales it by 100, so
/// the simulation must not read its placement.
class cSkyBox final : public cStaticModel
{
    DECLARE_KIND(cSkyBox, cStaticModel);

    std::unique_ptr<c3dRoot> Clone() const override { return CloneAs<cSkyBox>(); }
    bool CanBeCulled() const override { return false; }
    void Draw(cCamera& camera, eVisibility parentVisibility) override;
};
