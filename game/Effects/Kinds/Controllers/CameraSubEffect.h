#pragma once

#include "game/Effects/Kinds/Controllers/BaseCameraSubEffect.h"
#include "game/Effects/SubEffect.h"

/// Raises the offsets of the camera's eye, target and roll, which the game applies and clears once a frame. Shakes do
/// not add up: on each axis the strongest wins.
class cCameraSubEffect final : public tSubEffect<cBaseCameraSubEffect>
{
public:
    using tSubEffect::tSubEffect;

    void Render(float t) override;
    void RenderLate(float t) override;

private:
    /// The smaller one first.
    std::pair<float, float> SampleRadii(float t) const;
    void Shake(cCamera& camera, float t, float strength) const;
};
