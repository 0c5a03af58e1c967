#pragma once

#include "game/Effects/Kinds/Controllers/BaseParentControllerSubEffect.h"
#include "game/Effects/SubEffect.h"

/// Applies its tracks in every active frame, and, hidden or not, those of time 0 at a start and of time 1 at a stop.
/// The owner is left in that last state.
class cParentControllerSubEffect final : public tSubEffect<cBaseParentControllerSubEffect>
{
public:
    using tSubEffect::tSubEffect;

    void Activate(bool start) override { Apply(start ? 0 : 1); }
    void Render(float t) override;

private:
    void Apply(float t) const;
    void ApplyToNodes(c3dNode& attachNode, float t) const;
    void ApplyToMaterials(cModel& model, float t) const;
};
