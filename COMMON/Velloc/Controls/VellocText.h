#pragma once

#include "COMMON/Velloc/Controls/Shared/FadingControl.h"

/// A text, printed in the first rectangle. The mouse passes through it: it has input only as a button's caption.
class cVellocText : public cVellocFadingControl
{
    DECLARE_KIND(cVellocText, cVellocFadingControl);

    cVellocText(const cIASection& block, cVellocScreen& screen, int index);

    /// Translates it at once. A fade goes on from where it is.
    virtual void SetText(const CString& text);
    const CString& GetText() const { return m_Text; }

    /// The colour under the mouse stays.
    void SetColor(argb color) { m_Color = color; }

    void ProcessInput(cVellocUserInput input) override;
    void Draw() override;
    void UpdateHitArea() override {}

protected:
    virtual void DrawText();

private:
    CString m_Text;
    argb m_MouseOverColor;
    float m_Shadow; ///< Of the printer, for a text that stands over the game's view rather than a panel.
};
