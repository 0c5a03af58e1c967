#pragma once

#include "COMMON/Velloc/Controls/VellocButton.h"
#include "COMMON/Velloc/Controls/VellocText.h"

/// A button with a caption. That is a text control made from the same block, so the sounds and tracks that all
/// controls have are played by both.
class cVellocTextButton : public cVellocButton
{
    DECLARE_KIND(cVellocTextButton, cVellocButton);

    cVellocTextButton(const cIASection& block, cVellocScreen& screen, int index);

    /// It has an area of its own, which does not follow the button's.
    cVellocText& GetCaption() { return m_Caption; }

    void Activate() override;
    void Deactivate() override;
    void ProcessInput(cVellocUserInput input) override;
    void Draw() override;

private:
    cVellocText m_Caption;
};
