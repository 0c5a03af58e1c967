#pragma once

#include "game/Effects/Drawing/EffectLineStrip.h"
#include "game/Effects/Kinds/Billboards/BaseJetSubEffect.h"
#include "game/Effects/Kinds/Billboards/JetTrail.h"
#include "game/Effects/SubEffect.h"

/// A ribbon through the places where the effect's anchor, or else its attach node, has been.
class cJetSubEffect final : public tSubEffect<cBaseJetSubEffect>
{
public:
    using tSubEffect::tSubEffect;

    void Init() override;
    void Activate(bool start) override;
    void OnOwnerMoved() override { m_trail.Clear(); }
    void Refresh(float t) override;
    void Render(float t) override;

private:
    /// What all points of the ribbon share in the present frame.
    struct cFrame
    {
        cJetFrameValues m_Values; ///< With the effect's own colour and width in the two factors.
        tVec3<float> m_Offset;
        float m_Opacity = 1;
    };

    bool HasInputs() const;

    /// By the trail's distance; nothing if it is not to be seen at all.
    std::optional<float> GetOpacity(const cEffectView& view) const;

    cFrame SetUpFrame(float t, float opacity) const;
    void BuildRibbon(const tVec3<float>& head, float step, const cFrame& frame);

    /// A piece's length as a share of `MinDistance`, and at most 1.
    float GetFullness(float length) const;
    void AddRibbonPoint(const tVec3<float>& position, float along, float fullness, const cFrame& frame);

    cJetTrail m_trail;
    float m_clock = 0; ///< The age of the effect, in hundredths of a second.
    cEffectLineStrip m_ribbon;
};
