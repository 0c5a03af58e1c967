#pragma once

#include "game/Effects/Drawing/EffectScreenQuad.h"

/// A rectangle on the screen, which can be turned about its centre.
class cEffectBillboard : public cEffectScreenQuad
{
public:
    /// As if it were not turned. The right and the bottom edge lie outside.
    bool Contains(const tVec2<float>& point) const;

    void Render() const;

    tVec2<float> m_pos; ///< Of the centre.
    tVec2<float> m_size{50, 50};
    float m_angle = 0; ///< Radians, clockwise.
};
