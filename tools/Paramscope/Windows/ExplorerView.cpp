#include "tools/Paramscope/Windows/ExplorerView.h"

#include "tools/Common/CodePage.h"
#include "tools/Common/WxStrings.h"
#include "tools/Paramscope/ParamText.h"
#include "tools/Paramscope/ParamscopeDoc.h"
#include "tools/Paramscope/Texts.h"
#include "tools/Paramscope/Windows/TextPrintout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr double POINTS_PER_PIXEL = 72.0 / 96.0;
constexpr double SMALLEST_FONT_PIXELS = 4;
constexpr double LARGEST_FONT_PIXELS = 400;

wxFont MakeFont(const cFontDescription& font)
{
    const double height = std::abs(static_cast<double>(font.m_Height));
    const double points = std::clamp(height, SMALLEST_FONT_PIXELS, LARGEST_FONT_PIXELS) * POINTS_PER_PIXEL;
    const int weight = std::clamp<int>(font.m_Weight, wxFONTWEIGHT_THIN, wxFONTWEIGHT_MAX);
    return wxFontInfo(points)
        .Family(font.IsFixedPitch() ? wxFONTFAMILY_TELETYPE : wxFONTFAMILY_DEFAULT)
        .FaceName(ToWx(font.m_Name))
        .Weight(weight)
        .Italic(font.m_Italic != 0);
}
} // namespace

CExplorerView::CExplorerView(wxWindow* parent, cFontDescription font)
    : wxTextCtrl(parent, wxID_ANY, {}, wxDefaultPosition, wxDefaultSize,
                 wxTE_MULTILINE | wxTE_RICH | wxTE_DONTWRAP | wxTE_PROCESS_TAB),
      m_Font(std::move(font))
{
    SetFont(MakeFont(m_Font));
    // Typing over a selection is a deletion and an insertion; noted later, the two make one step.
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        m_EditPending = true;
        CallAfter(&CExplorerView::NoteEdit);
    });
}

void CExplorerView::ShowText(const CString& text)
{
    ChangeValue(FromCodePage(ToPaneLineEnds(text)));
    SetInsertionPoint(0);
    DiscardEdits();
    m_History.Reset(GetValue().ToStdWstring());
}

std::optional<CString> CExplorerView::LoadEditText()
{
    const wxString text = GetValue();
    const CString bytes = ToCodePage(text);
    if (bytes.View().size() < text.length())
    {
        SetSelection(bytes.GetLength(), bytes.GetLength() + 1);
        TellUser(CStringFormat(Texts::FOREIGN_CHARACTER, std::ranges::count(bytes, '\n')));
        return std::nullopt;
    }
    SetInsertionPoint(0);
    return ToParserLineEnds(bytes);
}

int CExplorerView::GetCaretLine() const
{
    long column = 0;
    long line = 0;
    PositionToXY(GetInsertionPoint(), &column, &line);
    return static_cast<int>(line);
}

void CExplorerView::MoveCaretToLine(int line)
{
    const int lastLine = std::max(GetNumberOfLines() - 1, 0);
    const long position = XYToPosition(0, std::clamp(line, 0, lastLine));
    SetInsertionPoint(position);
    ShowPosition(position);
}

void CExplorerView::ApplyFont(const wxFont& font)
{
    // The toolkit puts the text in anew to change its font, which must count as no edit and keep the selection.
    const bool wasModified = IsModified();
    long from = 0;
    long to = 0;
    GetSelection(&from, &to);
    SetFont(font);
    if (!wasModified)
        DiscardEdits();
    SetSelection(from, to);
    m_Font.m_Height = -static_cast<int>(std::lround(font.GetFractionalPointSize() / POINTS_PER_PIXEL));
    m_Font.m_Weight = font.GetNumericWeight();
    m_Font.m_Italic = font.GetStyle() != wxFONTSTYLE_NORMAL;
    m_Font.m_Name = FromWx(font.GetFaceName());
}

void CExplorerView::Print(const wxString& title)
{
    cTextPrintout printout(title, GetValue(), GetFont());
    wxPrinter().Print(this, &printout);
}

void CExplorerView::Undo()
{
    NoteEdit();
    const std::optional<cUndoHistory::cReplacement> step = m_History.Undo();
    if (!step)
        return;

    const auto start = static_cast<long>(step->m_Start);
    Replace(start, start + static_cast<long>(step->m_Length), step->m_Text);
    SetInsertionPoint(start + static_cast<long>(step->m_Text.size()));
    ShowPosition(start);
    MarkDirty();
}

void CExplorerView::NoteEdit()
{
    if (std::exchange(m_EditPending, false))
        m_History.Record(GetValue().ToStdWstring());
}
