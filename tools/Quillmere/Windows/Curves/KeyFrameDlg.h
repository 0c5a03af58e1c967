#pragma once

#include "tools/Quillmere/Tracks/KeyFrameEditor.h"

#include <array>
#include <wx/dialog.h>
#include <wx/timer.h>

class CKeyFrameGraph;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

/// The window of a key-frame editor: the curves, and beside them the numbers of the selected key. Every edit takes
/// effect at once, so it does not matter how the window is closed.
///
///     CKeyFrameDlg(parent, editor).ShowModal();
class CKeyFrameDlg : public wxDialog
{
public:
    CKeyFrameDlg(wxWindow* parent, cKeyFrameEditor& editor);

private:
    /// The boxes of one component.
    struct cRow
    {
        wxStaticText* m_pName = nullptr;
        wxTextCtrl* m_pValue = nullptr;
        wxTextCtrl* m_pRandomRange = nullptr;
    };

    wxSizer* CreateButtons();
    wxSizer* CreatePanel();
    wxSizer* CreateOptions();
    wxChoice* CreateZoomList();
    cRow CreateRow(int index);
    wxButton* CreateButton(const wxString& label, std::function<void()> action);
    wxTextCtrl* CreateNumberBox(std::function<void(double)> apply);

    void UpdateAll();
    void UpdateFrameAndZoom();
    void UpdateFields();
    void UpdateRow(int index);

    cKeyFrameEditor& m_Editor;
    CKeyFrameGraph* m_pGraph = nullptr;
    wxButton* m_pUndo = nullptr;
    wxButton* m_pRedo = nullptr;
    wxButton* m_pLeft = nullptr;
    wxButton* m_pRight = nullptr;
    wxTextCtrl* m_pFrameCount = nullptr;
    wxChoice* m_pZoom = nullptr;
    wxCheckBox* m_pGlobal = nullptr;
    wxTextCtrl* m_pTime = nullptr;
    std::array<cRow, 4> m_Rows;
    wxTimer m_Timer{this};
};
