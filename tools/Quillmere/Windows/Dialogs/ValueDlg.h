#pragma once

#include "tools/Quillmere/Windows/Dialogs/FormDlg.h"

#include <optional>

/// Asks for one value under a fixed name.
class CValueDlg : public cFormDlg
{
public:
    enum class eKind
    {
        Parameter,
        Description ///< An element's text, which may be chosen as a file.
    };

    CValueDlg(wxWindow* parent, eKind kind, const CString& name, const CString& value);

    std::optional<CString> Ask();

private:
    wxTextCtrl* m_Value;
};
