#pragma once

#include "COMMON/Velloc/VellocControl.h"

/// The base of the controls that stand at one of a number of steps. Every move holds a model track at the matching
/// point and fires EventValueChanged.
class cVellocStepControl : public cVellocControl
{
    DECLARE_KIND(cVellocStepControl, cVellocControl);

    /// Clamps it to the steps, and drops its fraction unless the control moves smoothly. Does nothing without steps.
    void SetPosition(float position);

    /// The step that is nearest to the position.
    int GetStep() const;

    /// Moves the control only if its position is then no step any more.
    void SetSteps(int steps);

    int m_Steps;
    float m_Position = 0; ///< From 0 to the last step. Read only.

protected:
    enum class eMotion
    {
        WholeSteps,
        Smooth
    };

    cVellocStepControl(const cIASection& block, cVellocScreen& screen, int index, const char* track, eMotion motion);

    bool MovesSmoothly() const { return m_Motion == eMotion::Smooth; }

    /// 0 at the first step and 1 at the last.
    float GetFraction() const;

private:
    const char* m_Track;
    eMotion m_Motion;
};
