#pragma once

#include "COMMON/Velloc/Controls/Shared/StepControl.h"

/// Fills step / steps of its first rectangle from the left, so even its last step leaves a part empty. It draws
/// neither image nor frame, and fires no EventDraw.
class cVellocProgressBar : public cVellocStepControl
{
    DECLARE_KIND(cVellocProgressBar, cVellocStepControl);

    cVellocProgressBar(const cIASection& block, cVellocScreen& screen, int index);

    void SetStep(int step) { SetPosition(step); }

    void ProcessInput(cVellocUserInput input) override;
    void Draw() override;

    argb m_Color;
    float m_MinValue; ///< What the steps stand for is up to the screen.
    float m_MaxValue;
};
