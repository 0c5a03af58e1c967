#pragma once

#include "COMMON/Velloc/Controls/Shared/ChoiceControl.h"

/// A press checks it, and unchecks the other radio buttons of its group on its screen.
class cVellocRadioButton : public cVellocChoiceControl
{
    DECLARE_KIND(cVellocRadioButton, cVellocChoiceControl);

    cVellocRadioButton(const cIASection& block, cVellocScreen& screen, int index);

    const int m_Group;

private:
    void OnPressed() override;
};
