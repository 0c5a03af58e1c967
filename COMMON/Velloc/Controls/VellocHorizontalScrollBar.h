#pragma once

#include "COMMON/Velloc/Controls/Shared/ArrowBar.h"

/// Moves sideways in whole steps. Neither the wheel nor the screen's opacity has an effect on it.
class cVellocHorizontalScrollBar : public cVellocArrowBar
{
    DECLARE_KIND(cVellocHorizontalScrollBar, cVellocArrowBar);

    cVellocHorizontalScrollBar(const cIASection& block, cVellocScreen& screen, int index)
        : cVellocArrowBar(block, screen, index, eMotion::WholeSteps, AXIS_X, "LeftButton", "RightButton")
    {
    }

private:
    void DrawBar(tVec2<float> position) const override { DrawAnchored(position, ArgbWhite); }
};
