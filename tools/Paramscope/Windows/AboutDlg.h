#pragma once

#include <wx/dialog.h>

/// The program's icon, name and version.
class CAboutDlg : public wxDialog
{
public:
    CAboutDlg(wxWindow* parent, const wxIcon& icon);
};
