#pragma once

#include <wx/dialog.h>

/// Lists the editor's keys and mouse operations, and the marks of script variables.
class CHelpDlg : public wxDialog
{
public:
    explicit CHelpDlg(wxWindow* parent);
};
