#pragma once

#include "tools/Quillmere/Tracks/KeyFrameEditor.h"
#include "tools/Quillmere/Tracks/PlotLayout.h"

#include <wx/panel.h>
#include <wx/scrolbar.h>

class cCurveGraph;

/// The curves of an editor's track, with scroll bars. The mouse inserts and drags keys, and Delete removes one.
class CKeyFrameGraph : public wxPanel
{
public:
    /// `onEdited` is called when the keys or the selection may have changed.
    CKeyFrameGraph(wxWindow* parent, cKeyFrameEditor& editor, std::function<void()> onEdited);

    /// Shows the editor's present keys and axes.
    void UpdateView();

    /// The view does not capture the mouse, so it would never hear of a button that is released elsewhere.
    void EndDragIfOutside();

private:
    void BindEvents();
    void UpdateScrollBars();
    cPlotLayout GetLayout() const;
    cTrackPoint ClientToWorld(wxPoint pixel) const;
    void DrawKeys(cCurveGraph& graph, const cKeyFrameList& keys) const;

    void OnPaint(wxPaintEvent& event);
    void OnScroll(wxScrollEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void EndDrag();

    cKeyFrameEditor& m_Editor;
    std::function<void()> m_OnEdited;
    wxWindow* m_pPlot;
    wxScrollBar* m_pTimeBar;
    wxScrollBar* m_pValueBar;
};
