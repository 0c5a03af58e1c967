#pragma once

#include "COMMON/Velloc/Controls/Shared/ChoiceControl.h"

/// Changes its state with every press.
class cVellocCheckBox : public cVellocChoiceControl
{
    DECLARE_KIND(cVellocCheckBox, cVellocChoiceControl);

    cVellocCheckBox(const cIASection& block, cVellocScreen& screen, int index)
        : cVellocChoiceControl(block, screen, index)
    {
    }

private:
    void OnPressed() override { SetChecked(!IsChecked()); }
};
