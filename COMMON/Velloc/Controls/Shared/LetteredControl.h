#pragma once

#include "COMMON/Overlay/TextStyle.h"
#include "COMMON/Velloc/VellocControl.h"

/// The base of the controls that print: it reads "Font", "Color" and "Align", and sets the printer up with them.
class cVellocLetteredControl : public cVellocControl
{
    DECLARE_KIND(cVellocLetteredControl, cVellocControl);

    static constexpr const char* DEFAULT_FONT = "sima";

    const CString& GetFont() const { return m_Font; }

    argb m_Color;
    eTextAlignment m_Align;

protected:
    cVellocLetteredControl(const cIASection& block, cVellocScreen& screen, int index);

    /// Gives the printer the font and the alignment too.
    void PreparePrinter(float boxWidth, argb color) const;

    /// As the printer is set, and scaled if the control's area is.
    void Print(std::string_view text, float x, float y) const;

    // In font units. An unknown font has no height.
    float GetFontHeight() const;
    float GetTextWidth(std::string_view text, int maxBytes = MAX_MEASURED_BYTES) const;

    /// In virtual units.
    float GetLineHeight() const;

    /// How many whole lines fit the first rectangle.
    int CountFittingLines() const;

private:
    static constexpr int MAX_MEASURED_BYTES = 1000;

    CString m_Font;
};
