#include "COMMON/Velloc/Controls/VellocListBox.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Overlay/Translator.h"
#include "COMMON/Platform/Window/KeyCodes.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/Velloc/Controls/Shared/ClipScope.h"
#include "COMMON/Velloc/Controls/Shared/Colors.h"
#include "COMMON/Velloc/Controls/VellocScrollBar.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"

#include <algorithm>

namespace
{
constexpr argb DEFAULT_SELECTED_COLOR(255, 0, 255, 255);

template <class T> T EntryOrEmpty(const std::vector<T>& entries, int line)
{
    return line >= 0 && line < std::ssize(entries) ? entries[line] : T();
}
} // namespace

cVellocListBox::cVellocListBox(const cIASection& block, cVellocScreen& screen, int index)
    : cVellocFadingControl(block, screen, index),
      m_SelectedColor(ReadColor(block, "SelectedColor", DEFAULT_SELECTED_COLOR)),
      m_HasCursor(block.GetBool("HasCursor", true)),
      m_VisibleLines(CountFittingLines()),
      m_ScrollBarName(block.GetString("ScrollBar"))
{
    m_Cursor = m_HasCursor ? 0 : NO_LINE;
    for (const cIAItem& item : block.GetItems())
    {
        if (item.GetName() == "Text")
            AddLine(item.GetString());
    }
    AddSound(block, "OnClickSound");
}

cVellocListBox::~cVellocListBox()
{
    m_pScreen->m_Events.RemoveTarget(this);
}

void cVellocListBox::LoadImages()
{
    m_pScrollBar = m_pScreen->FindControl<cVellocScrollBar>(m_ScrollBarName);
    if (m_pScrollBar)
    {
        m_pScrollBar->SetEvent(cEvent::Make<&cVellocListBox::OnScrollBarMoved>(EventValueChanged, this));
        m_pScrollBar->SetSteps(cVellocScrollBar::CountSteps(GetLineCount(), m_VisibleLines));
    }
    else
        m_pScreen->m_Events.Add(cEvent::Make<&cVellocListBox::OnMouseWheel>(EventMouseWheel, this));
}

int cVellocListBox::AddLine(const CString& text, cVellocRowValue value, const CString& key)
{
    m_Lines.push_back(Translate(text));
    m_Values.push_back(value);
    m_Data.push_back(key);
    UpdateScrollBar();
    return GetLineCount() - 1;
}

void cVellocListBox::Clear()
{
    m_Lines.clear();
    m_Values.clear();
    m_Data.clear();
    m_Cursor = NO_LINE;
    m_TopLine = 0;
    UpdateScrollBar();

    // A bar that stands between its first two steps is still in range, but would read as the second.
    SetTopLine(0);
}

void cVellocListBox::RemoveLinesOf(const cVellocRowValue& value)
{
    for (int line = GetLineCount(); line-- > 0;)
    {
        if (m_Values[static_cast<size_t>(line)] != value)
            continue;
        m_Lines.erase(m_Lines.begin() + line);
        m_Values.erase(m_Values.begin() + line);
        if (line < std::ssize(m_Data))
            m_Data.erase(m_Data.begin() + line);
        if (m_Cursor == line)
            m_Cursor = NO_LINE;
        else if (m_Cursor > line)
            --m_Cursor;
    }
    UpdateScrollBar();
}

CString cVellocListBox::GetLineText(int line) const
{
    return EntryOrEmpty(m_Lines, line);
}

cVellocRowValue cVellocListBox::GetLineValue(int line) const
{
    return EntryOrEmpty(m_Values, line);
}

CString cVellocListBox::GetLineKey(int line) const
{
    return EntryOrEmpty(m_Data, line);
}

int cVellocListBox::FindLine(std::string_view text) const
{
    const auto found =
        std::ranges::find_if(m_Lines, [&](const CString& line) { return StringEqualsNoCase(line, text); });
    return found == m_Lines.end() ? NO_LINE : static_cast<int>(found - m_Lines.begin());
}

void cVellocListBox::SetTopLine(int line)
{
    if (m_pScrollBar)
        m_pScrollBar->SetPosition(line);
    else
        m_TopLine = line;
}

void cVellocListBox::UpdateScrollBar()
{
    if (!m_pScrollBar)
        return;
    m_pScrollBar->FitToLines(GetLineCount(), m_VisibleLines);
    // A list that is not shown keeps its bar out of sight too, or it would stand alone over another page.
    if (!m_bVisible)
        m_pScrollBar->Hide();
}

void cVellocListBox::Show()
{
    cVellocFadingControl::Show();
    if (m_pScrollBar && GetLineCount() >= m_VisibleLines)
        m_pScrollBar->Show();
}

void cVellocListBox::Hide()
{
    cVellocFadingControl::Hide();
    if (m_pScrollBar)
        m_pScrollBar->Hide();
}

void cVellocListBox::Draw()
{
    const cClipScope clip(m_pArea->GetRect());
    cVellocFadingControl::Draw();
    DrawLines();
    Fire(EventPostDraw);
}

int cVellocListBox::GetFirstDrawnLine() const
{
    return std::clamp(m_TopLine, 0, GetLineCount());
}

int cVellocListBox::GetLineAt(float y) const
{
    const float lineHeight = GetLineHeight();
    const float below = y - m_pArea->GetRect().y;
    if (lineHeight <= 0 || below < 0)
        return NO_LINE;
    const int row = FloatToInt(below / lineHeight);
    const int line = GetFirstDrawnLine() + row;
    return row < m_VisibleLines && line < GetLineCount() ? line : NO_LINE;
}

float cVellocListBox::GetLineTop(int line) const
{
    return m_pArea->GetRect().y + static_cast<float>(line - GetFirstDrawnLine()) * GetLineHeight();
}

void cVellocListBox::DrawLines()
{
    const cVellocRect rect = m_pArea->GetRect();
    const argb color = AdvanceFade(m_Color);
    const float lineHeight = GetLineHeight();
    const int first = GetFirstDrawnLine();
    const int rows = std::min(GetLineCount() - first, m_VisibleLines);

    PreparePrinter(rect.width, color);
    const cTranslatedScope translated;
    for (int row = 0; row < rows; ++row)
    {
        cText::Get().m_Color = first + row == m_Cursor ? m_SelectedColor : color;
        Print(m_Lines[first + row], rect.x, rect.y + row * lineHeight);
    }
}

void cVellocListBox::ProcessInput(cVellocUserInput input)
{
    if (!m_bEnabled)
        return;

    cVellocFadingControl::ProcessInput(input);
    if (input.Kind == cVellocUserInput::FocusGained)
        cVelloc::Get()->SetFocusSilently(this);
    else if (input.Kind == cVellocUserInput::ButtonPressed)
    {
        if (m_HasCursor)
            SelectLineAt(input.Y);
        Fire(EventButtonPressed);
    }
    else if (input.Kind == cVellocUserInput::KeyPressed && input.Code == KEY_UP)
        MoveCursorUp();
    else if (input.Kind == cVellocUserInput::KeyPressed && input.Code == KEY_DOWN)
        MoveCursorDown();
}

void cVellocListBox::SelectLineAt(int y)
{
    PlaySound("OnClickSound");

    const float lineHeight = GetLineHeight();
    const float row = lineHeight > 0 ? (y - m_pArea->GetRect().y) / lineHeight : 0;
    int line = FloatToInt(static_cast<double>(row) + GetFirstDrawnLine());
    if (line < 0 || line >= GetLineCount())
        line = GetLineCount() - 1;

    if (std::exchange(m_Cursor, line) != line)
        Fire(EventValueChanged);
}

void cVellocListBox::MoveCursorUp()
{
    if (m_Cursor <= 0)
        return;

    --m_Cursor;
    if (m_Cursor < m_TopLine)
        SetTopLine(m_Cursor);
}

void cVellocListBox::MoveCursorDown()
{
    if (m_Cursor < 0 || m_Cursor >= GetLineCount() - 1)
        return;

    ++m_Cursor;
    if (const int neededTop = m_Cursor - m_VisibleLines + 1; neededTop > m_TopLine)
        SetTopLine(neededTop);
}

void cVellocListBox::OnScrollBarMoved()
{
    m_TopLine = m_pScrollBar->GetStep();
}

void cVellocListBox::OnMouseWheel()
{
    const cVelloc& velloc = *cVelloc::Get();
    if (!m_bVisible || !m_bEnabled || velloc.GetFocus() != this)
        return;

    if (velloc.GetWheelDelta() > 0)
        MoveCursorUp();
    else if (velloc.GetWheelDelta() < 0)
        MoveCursorDown();
}
