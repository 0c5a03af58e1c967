#pragma once

#include "COMMON/Velloc/Controls/VellocText.h"

class cVellocScrollBar;

/// A text of more lines than its box holds, scrolled by a vertical scroll bar of its screen.
class cVellocLongText : public cVellocText
{
    DECLARE_KIND(cVellocLongText, cVellocText);

    cVellocLongText(const cIASection& block, cVellocScreen& screen, int index);

    /// Keeps the top line, unless the new text is too short for it.
    void SetText(const CString& text) override;

    /// Through the scroll bar, which clamps it. Without one the text stays at its first line.
    void SetTopLine(int line);
    int GetTopLine() const { return m_TopLine; }

    /// Counts the lines again and fits the scroll bar to them.
    void UpdateScrollRange();

    void LoadImages() override;

private:
    void DrawText() override;
    int CountLines() const;
    void OnScrollBarMoved();

    CString m_ScrollBarName;
    cVellocScrollBar* m_pScrollBar = nullptr;
    int m_TopLine = 0;
    int m_VisibleLines;
};
