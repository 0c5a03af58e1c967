#pragma once

#include "game/Effects/Drawing/EffectScreenQuad.h"

/// A line on the screen with a width at each end. The texture's u runs across it, and v along it.
class cEffectScreenLine : public cEffectScreenQuad
{
public:
    void Render() const;

    tVec2<float> m_start;
    tVec2<float> m_end;
    float m_startWidth = 1;
    float m_endWidth = 1;
};
