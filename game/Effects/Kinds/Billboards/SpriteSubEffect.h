#pragma once

#include "COMMON/Scene/Passes/OcclusionMarker.h"
#include "game/Effects/Kinds/Billboards/BaseSpriteSubEffect.h"
#include "game/Effects/Kinds/SpriteQuads.h"
#include "game/Effects/SubEffect.h"

/// A quad that faces the camera or lies across the effect's vector. With a test point it fades out while something is
/// in front of its centre, as a glare does.
class cSpriteSubEffect final : public tSubEffect<cBaseSpriteSubEffect>
{
public:
    using tSubEffect::tSubEffect;

    void Init() override { m_Pass = m_def.m_Skin.CopyFirstPass(); }
    void Activate(bool start) override;
    void Render(float t) override;

private:
    bool HasInputs() const;
    tVec2<float> GetSize(float t) const;
    tVec3<float> GetOffset(float t) const;
    mat4x4 GetAxes(const cEffectView& view, float t) const;

    /// Has the point tested, and moves the fade towards what the last test found. It goes on through a pause.
    float UpdateFade(const cEffectView& view, const tVec3<float>& point);

    std::optional<cMaterialPass> m_Pass;
    cSpriteQuads m_Quad;
    float m_RandomRoll = 0;

    cOcclusionMarker m_TestPoint;
    std::optional<float> m_Fade; ///< Nothing before the first frame.
    int m_LastRealTime = 0;      ///< Milliseconds.
};
