#pragma once

#include "tools/Quillmere/Editor/EditorView.h"
#include "tools/Quillmere/Windows/Dialogs/FormDlg.h"

class wxComboBox;

/// Asks for a new element's tag and text, or a new attribute's name and value. It stays open on a name that XML
/// forbids.
class CNewElementDlg : public cFormDlg
{
public:
    CNewElementDlg(wxWindow* parent, const std::vector<CString>& offeredTypes);

    std::optional<cNewElement> Ask();

private:
    bool Validate() override;

    wxComboBox* m_Type;
    wxTextCtrl* m_Description;
};
