#pragma once

#include "COMMON/Velloc/VellocControl.h"

/// A push button. It fires the events of pressing, holding and releasing for any mouse button, and none at all for
/// input while it is disabled.
class cVellocButton : public cVellocControl
{
    DECLARE_KIND(cVellocButton, cVellocControl);

    cVellocButton(const cIASection& block, cVellocScreen& screen, int index);

    /// From a press until it gets a release, appears or disappears.
    bool IsPressed() const { return m_Pressed; }

    void LoadImages() override;
    void Activate() override;
    void Deactivate() override;
    void ProcessInput(cVellocUserInput input) override;
    void DrawBackground() override;
    void Draw() override;

protected:
    virtual bool LooksPressed() const { return m_Pressed; }

private:
    void DrawMouseAreas() const;

    bool m_Pressed = false;
    CString m_PressImageName;
    int m_PressImage = cVellocImageList::NONE;
};
