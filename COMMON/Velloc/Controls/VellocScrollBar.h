#pragma once

#include "COMMON/Velloc/Controls/Shared/ArrowBar.h"

/// The vertical scroll bar. It follows the mouse smoothly, so its owner reads GetStep rather than the position.
/// With "UsesWheel" it takes every turn of the wheel that its screen gets.
class cVellocScrollBar : public cVellocArrowBar
{
    DECLARE_KIND(cVellocScrollBar, cVellocArrowBar);

    cVellocScrollBar(const cIASection& block, cVellocScreen& screen, int index);
    ~cVellocScrollBar() override;

    /// The number of lines that can be the top one; at least 1.
    static int CountSteps(int lines, int visibleLines);

    /// Takes that many steps, and shows itself only if the lines fill the view.
    void FitToLines(int lines, int visibleLines);

private:
    void DrawBar(tVec2<float> position) const override;
    void OnMouseWheel();
};
