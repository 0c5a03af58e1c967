#pragma once

#include "COMMON/Velloc/Controls/Shared/StepControl.h"

/// The base of the slider and the scroll bars: an image that travels along the first rectangle, and that jumps under
/// the mouse while a button is held there.
class cVellocBar : public cVellocStepControl
{
    DECLARE_KIND(cVellocBar, cVellocStepControl);

    ~cVellocBar() override;

    void ProcessInput(cVellocUserInput input) override;
    void Draw() override;

protected:
    /// An index into a vector.
    enum eAxis : int
    {
        AXIS_X = 0,
        AXIS_Y = 1
    };

    cVellocBar(const cIASection& block, cVellocScreen& screen, int index, const char* track, eMotion motion,
               eAxis axis);

    /// Is called only if there is an image.
    virtual void DrawBar(tVec2<float> position) const = 0;

    const eAxis m_Axis;
    tRef<cImage3d> m_pBarImage;
    int m_BarLength = 0; ///< Along the axis, in virtual units.

private:
    float GetTravel() const;
    void MoveUnder(tVec2<float> mouse);
};
