#pragma once

#include "COMMON/Overlay/Text.h"
#include "COMMON/Velloc/Controls/Shared/FadingControl.h"

#include <vector>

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

    /// With an alpha above 0, each line with letters stands on a box of this colour, a little wider than its letters,
    /// and as faint as its most opaque letter: a text over the bright parts of the game's view reads as on a panel.
    void SetLineBacking(argb backing) { m_LineBacking = backing; }

    void ProcessInput(cVellocUserInput input) override;
    void Draw() override;
    void UpdateHitArea() override {}

protected:
    virtual void DrawText();

private:
    void DrawLineBacking(float x, float y);

    CString m_Text;
    argb m_MouseOverColor;
    float m_Shadow; ///< Of the printer, for a text that stands over the game's view rather than a panel.
    argb m_LineBacking;
    std::vector<cText::cLineBox> m_LineBoxes; ///< Of the last drawing; kept for its storage.
};
