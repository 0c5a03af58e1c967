#pragma once

#include "COMMON/Velloc/Controls/Shared/FadingControl.h"
#include "COMMON/Velloc/Controls/Shared/RowValue.h"

class cVellocScrollBar;

/// A scrolling list of lines, one of which may be selected. A press fires EventValueChanged if it selects another
/// line, and then EventButtonPressed. The arrow keys move the selection without any event, and so does the wheel if
/// there is no scroll bar. It has no state images.
class cVellocListBox : public cVellocFadingControl
{
    DECLARE_KIND(cVellocListBox, cVellocFadingControl);

    static constexpr int NO_LINE = -1;

    cVellocListBox(const cIASection& block, cVellocScreen& screen, int index);
    ~cVellocListBox() override;

    /// Translates the text, updates the scroll bar and returns the line's index. Value and key are never drawn.
    int AddLine(const CString& text, cVellocRowValue value = {}, const CString& key = {});

    /// Also drops the selection and scrolls to the top.
    void Clear();
    /// Removes every line of that value; the selection stays on its line, or drops with it.
    void RemoveLinesOf(const cVellocRowValue& value);

    int GetLineCount() const { return static_cast<int>(m_Lines.size()); }

    // A line that does not exist has an empty text and key, and the value 0.
    CString GetLineText(int line) const;
    cVellocRowValue GetLineValue(int line) const;
    CString GetLineKey(int line) const;
    cVellocRowValue GetSelectedValue() const { return GetLineValue(m_Cursor); }
    CString GetSelectedKey() const { return GetLineKey(m_Cursor); }
    /// Empty while no line is selected.
    CString GetSelectedText() const { return GetLineText(m_Cursor); }

    /// The first line with that text, in any case; else NO_LINE.
    int FindLine(std::string_view text) const;

    /// The line drawn at that height of the virtual screen, or NO_LINE where no line is drawn.
    int GetLineAt(float y) const;
    /// The top of a line as it is drawn, on the virtual screen.
    float GetLineTop(int line) const;

    /// Through the scroll bar if there is one, which clamps it.
    void SetTopLine(int line);
    int GetVisibleLines() const { return m_VisibleLines; }

    /// Needed after lines have been added to or taken from the arrays directly.
    void UpdateScrollBar();

    void LoadImages() override;
    void Show() override;
    void Hide() override;
    void ProcessInput(cVellocUserInput input) override;
    void Draw() override;

    // One entry in each for every line.
    std::vector<CString> m_Lines;
    std::vector<cVellocRowValue> m_Values;
    std::vector<CString> m_Data; ///< The keys.

    int m_Cursor;      ///< The selected line, or NO_LINE. Writing it fires nothing.
    int m_TopLine = 0; ///< Writing it leaves the scroll bar behind.

private:
    int GetFirstDrawnLine() const;
    void DrawLines();
    void SelectLineAt(int y);
    void MoveCursorUp();
    void MoveCursorDown();
    void OnScrollBarMoved();
    void OnMouseWheel();

    argb m_SelectedColor;
    bool m_HasCursor;
    int m_VisibleLines;
    CString m_ScrollBarName;
    cVellocScrollBar* m_pScrollBar = nullptr;
};
