#include "tools/Paramscope/Windows/TextPrintout.h"

#include <algorithm>
#include <wx/dc.h>

namespace
{
constexpr int MARGINS_PER_PAGE_WIDTH = 20;
}

cTextPrintout::cTextPrintout(const wxString& title, const wxString& text, const wxFont& font)
    : wxPrintout(title), m_Text(text), m_Font(font)
{
    m_Text.Replace("\t", "    ");
    m_Text.Trim();
}

void cTextPrintout::OnPreparePrinting()
{
    const wxRect area = PreparePage();
    m_LinesPerPage = std::max(area.height / std::max(GetDC()->GetCharHeight(), 1), 1);
    m_Lines.clear();
    for (const wxString& line : wxSplit(m_Text, '\n', '\0'))
        AddWrapped(line, area.width);
}

void cTextPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = *pageFrom = 1;
    *maxPage = *pageTo = GetPageCount();
}

bool cTextPrintout::OnPrintPage(int page)
{
    wxPoint corner = PreparePage().GetTopLeft();
    const size_t first = (page - 1) * m_LinesPerPage;
    for (size_t line = first; line < std::min(first + m_LinesPerPage, m_Lines.size()); ++line)
    {
        GetDC()->DrawText(m_Lines[line], corner);
        corner.y += GetDC()->GetCharHeight();
    }
    return true;
}

wxRect cTextPrintout::PreparePage()
{
    MapScreenSizeToPage();
    GetDC()->SetFont(m_Font);
    wxRect page = GetLogicalPageRect();
    return page.Deflate(page.width / MARGINS_PER_PAGE_WIDTH);
}

void cTextPrintout::AddWrapped(wxString line, int width)
{
    do
    {
        size_t fitting = line.length();
        while (fitting > 1 && GetDC()->GetTextExtent(line.Left(fitting)).x > width)
            fitting = fitting * 9 / 10;
        m_Lines.push_back(line.Left(fitting));
        line.erase(0, fitting);
    } while (!line.empty());
}

int cTextPrintout::GetPageCount() const
{
    return std::max(static_cast<int>((m_Lines.size() + m_LinesPerPage - 1) / m_LinesPerPage), 1);
}
