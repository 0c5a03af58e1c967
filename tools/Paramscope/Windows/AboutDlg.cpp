#include "tools/Paramscope/Windows/AboutDlg.h"

#include "tools/Paramscope/Texts.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

CAboutDlg::CAboutDlg(wxWindow* parent, const wxIcon& icon) : wxDialog(parent, wxID_ANY, Texts::TITLE)
{
    auto* ok = new wxButton(this, wxID_OK);
    ok->SetDefault();

    const wxSizerFlags flags = wxSizerFlags().Centre().DoubleBorder();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(this, wxID_ANY, icon), flags);
    row->Add(new wxStaticText(this, wxID_ANY, "Paramscope Version 1.02"), flags);
    row->Add(ok, flags);
    SetSizerAndFit(row);
    CentreOnParent();
}
