#pragma once

#include "COMMON/Velloc/Controls/Shared/Bar.h"

/// A knob that is dragged sideways in whole steps. It always scales with the screen.
class cVellocSlider : public cVellocBar
{
    DECLARE_KIND(cVellocSlider, cVellocBar);

    cVellocSlider(const cIASection& block, cVellocScreen& screen, int index);

    float m_MinValue; ///< What the steps stand for is up to the screen.
    float m_MaxValue;

private:
    void DrawBar(tVec2<float> position) const override;
};
