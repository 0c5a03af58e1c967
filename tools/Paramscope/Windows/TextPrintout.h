#pragma once

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/print.h>

/// Prints plain text on as many pages as it needs. A line too long for the paper goes on in the next.
class cTextPrintout : public wxPrintout
{
public:
    cTextPrintout(const wxString& title, const wxString& text, const wxFont& font);

    void OnPreparePrinting() override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override { return page >= 1 && page <= GetPageCount(); }
    bool OnPrintPage(int page) override;

private:
    /// Readies the device for text, and returns the area to fill.
    wxRect PreparePage();
    void AddWrapped(wxString line, int width);
    int GetPageCount() const;

    wxString m_Text;
    wxFont m_Font;
    wxArrayString m_Lines;
    size_t m_LinesPerPage = 1;
};
