#pragma once

#include "COMMON/Velloc/Controls/Shared/LetteredControl.h"

/// The base of the check box and the radio button: an image for each of two states with a label beside it, which can
/// be pressed too. It fires the events of a press, but none for holding or releasing.
class cVellocChoiceControl : public cVellocLetteredControl
{
    DECLARE_KIND(cVellocChoiceControl, cVellocLetteredControl);

    ~cVellocChoiceControl() override;

    bool IsChecked() const { return m_Checked; }

    /// A change plays its track, but no sound, and fires nothing.
    void SetChecked(bool checked);

    void ProcessInput(cVellocUserInput input) override;
    void Draw() override;

protected:
    cVellocChoiceControl(const cIASection& block, cVellocScreen& screen, int index);

    /// Changes the state, before the events of the press are fired.
    virtual void OnPressed() = 0;

private:
    void AddLabelArea();

    bool m_Checked;
    tRef<cImage3d> m_CheckedImage;
    tRef<cImage3d> m_UnCheckedImage;
    CString m_Text;
};
