#pragma once

#include "COMMON/Velloc/Controls/VellocButton.h"

/// A button that stays down until its next release. It flips after the events of the release, so their handlers still
/// see the old state.
class cVellocToggleButton : public cVellocButton
{
    DECLARE_KIND(cVellocToggleButton, cVellocButton);

    using cVellocButton::cVellocButton;

    bool IsToggled() const { return m_Toggled; }
    void SetToggled(bool toggled) { m_Toggled = toggled; }

    void ProcessInput(cVellocUserInput input) override;

private:
    bool LooksPressed() const override { return m_Toggled || IsPressed(); }

    bool m_Toggled = false;
};
