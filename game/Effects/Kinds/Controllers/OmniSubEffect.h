#pragma once

#include "COMMON/Scene/Lights/PointLight.h"
#include "game/Effects/Kinds/Controllers/BaseOmniSubEffect.h"
#include "game/Effects/SubEffect.h"

/// Its light joins the scene in the first active frame, and stays there, as it was last set, until the instance goes.
class cOmniSubEffect final : public tSubEffect<cBaseOmniSubEffect>
{
public:
    using tSubEffect::tSubEffect;

    void Init() override;
    void OnOwnerMoved() override;
    void Render(float t) override;
    void RenderLate(float t) override;

private:
    /// The smaller one first.
    std::pair<float, float> SampleRanges(float t) const;

    std::unique_ptr<cPointLight> m_Light;
};
