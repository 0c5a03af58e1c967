#pragma once

#include "COMMON/Velloc/VellocControl.h"

/// A bare control: it shows its state images and follows the mouse. A choice from a list is made with a pop-up menu.
class cVellocComboBox : public cVellocControl
{
    DECLARE_KIND(cVellocComboBox, cVellocControl);

    using cVellocControl::cVellocControl;
};
