#include "tools/Quillmere/Windows/Curves/KeyFrameGraph.h"

#include "tools/Common/WxStrings.h"
#include "tools/Quillmere/Windows/Curves/CurveGraph.h"

#include <wx/dcbuffer.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/tooltip.h>

namespace
{
constexpr int LABEL_DECIMALS = 2;
constexpr int MARKER_SIZE = 3;
constexpr int TOOL_TIP_DELAY_MS = 100;

cPlotPoint ToPlotPoint(wxPoint pixel)
{
    return {static_cast<double>(pixel.x), static_cast<double>(pixel.y)};
}

cKeyFrameEditor::cMoment GetMoment(const wxMouseEvent& event)
{
    return cKeyFrameEditor::cMoment(event.GetTimestamp());
}

void ShowAxis(wxScrollBar& bar, const cTrackAxis& axis, int position)
{
    bar.SetScrollbar(position, axis.GetPage(), axis.GetRange(), axis.GetPage());
    bar.Enable(axis.GetMaxPosition() > 0);
}
} // namespace

CKeyFrameGraph::CKeyFrameGraph(wxWindow* parent, cKeyFrameEditor& editor, std::function<void()> onEdited)
    : wxPanel(parent),
      m_Editor(editor),
      m_OnEdited(std::move(onEdited)),
      m_pPlot(new wxWindow(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(480, 360)), wxFULL_REPAINT_ON_RESIZE)),
      m_pTimeBar(new wxScrollBar(this, wxID_ANY)),
      m_pValueBar(new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL))
{
    m_pPlot->SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxToolTip::SetDelay(TOOL_TIP_DELAY_MS);

    auto* grid = new wxFlexGridSizer(2);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(0);
    for (wxWindow* window : std::initializer_list<wxWindow*>{m_pPlot, m_pValueBar, m_pTimeBar})
        grid->Add(window, wxSizerFlags().Expand());
    SetSizer(grid);
    BindEvents();
}

void CKeyFrameGraph::BindEvents()
{
    m_pPlot->Bind(wxEVT_PAINT, &CKeyFrameGraph::OnPaint, this);
    m_pPlot->Bind(wxEVT_LEFT_DOWN, &CKeyFrameGraph::OnLeftDown, this);
    m_pPlot->Bind(wxEVT_LEFT_DCLICK, &CKeyFrameGraph::OnLeftDown, this);
    m_pPlot->Bind(wxEVT_MOTION, &CKeyFrameGraph::OnMouseMove, this);
    m_pPlot->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { EndDrag(); });
    m_pPlot->Bind(wxEVT_KEY_UP, &CKeyFrameGraph::OnKeyUp, this);
    for (const auto& type : {wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_CHANGED})
    {
        m_pTimeBar->Bind(type, &CKeyFrameGraph::OnScroll, this);
        m_pValueBar->Bind(type, &CKeyFrameGraph::OnScroll, this);
    }
}

void CKeyFrameGraph::UpdateView()
{
    UpdateScrollBars();
    m_pPlot->Refresh();
}

void CKeyFrameGraph::UpdateScrollBars()
{
    const cTrackAxis& time = m_Editor.GetTimeAxis();
    const cTrackAxis& value = m_Editor.GetValueAxis();
    ShowAxis(*m_pTimeBar, time, time.GetPosition());
    ShowAxis(*m_pValueBar, value, value.GetMaxPosition() - value.GetPosition());
}

void CKeyFrameGraph::OnScroll(wxScrollEvent&)
{
    cTrackAxis& value = m_Editor.GetValueAxis();
    value.ScrollTo(value.GetMaxPosition() - m_pValueBar->GetThumbPosition());
    m_Editor.GetTimeAxis().ScrollTo(m_pTimeBar->GetThumbPosition());
    m_pPlot->Refresh();
}

cPlotLayout CKeyFrameGraph::GetLayout() const
{
    const wxSize size = m_pPlot->GetClientSize();
    const cTrackAxis& time = m_Editor.GetTimeAxis();
    const cTrackAxis& value = m_Editor.GetValueAxis();

    cPlotLayout layout;
    layout.SetLayout(size.x, size.y);
    layout.SetRange(time.GetViewStart(), value.GetViewStart(), time.GetViewEnd(), value.GetViewEnd());
    return layout;
}

cTrackPoint CKeyFrameGraph::ClientToWorld(wxPoint pixel) const
{
    const cPlotPoint point = GetLayout().ToData(ToPlotPoint(pixel));
    return {point.x, point.y};
}

void CKeyFrameGraph::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(m_pPlot);
    const cPlotLayout layout = GetLayout();
    cCurveGraph graph(dc, m_pPlot->GetClientSize(), layout);
    if (const cKeyFrameList* keys = m_Editor.GetTrack())
    {
        graph.DrawGrid();
        graph.DrawBorder(*wxRED, 1);
        graph.DrawAxes(LABEL_DECIMALS);
        DrawKeys(graph, *keys);
    }
}

void CKeyFrameGraph::DrawKeys(cCurveGraph& graph, const cKeyFrameList& keys) const
{
    const cKeyFrame* previous = nullptr;
    for (const cKeyFrame& key : keys)
    {
        const int markerColor = &key == m_Editor.GetSelectedKey() ? cCurveGraph::RED : cCurveGraph::BLACK;
        for (int index = 0; index < key.GetValueCount(); ++index)
        {
            const cPlotPoint point{key.m_fTime, key.GetValue(index)};
            graph.DrawMarker(point, markerColor, eMarker::Square, MARKER_SIZE);
            if (previous)
                graph.DrawSegment({previous->m_fTime, previous->GetValue(index)}, point,
                                  previous->GetValueColor(index));
        }
        previous = &key;
    }
}

void CKeyFrameGraph::OnLeftDown(wxMouseEvent& event)
{
    // First, so that what was typed into a box goes to the key that was selected then.
    m_pPlot->SetFocus();
    const cKeyFrameList* keys = m_Editor.GetTrack();
    if (!keys)
        return;

    const int formerCount = keys->GetCount();
    const bool isInPlot = GetLayout().Contains(ToPlotPoint(event.GetPosition()));
    m_Editor.BeginDrag(ClientToWorld(event.GetPosition()), isInPlot, GetMoment(event));
    if (keys->GetCount() > formerCount)
    {
        wxLogTrace("keys", "cells: %i", m_Editor.GetSelectedKey()->GetValueCount());
        wxLogTrace("keys", "vege");
    }
    m_OnEdited();
}

void CKeyFrameGraph::OnMouseMove(wxMouseEvent& event)
{
    const cTrackPoint point = ClientToWorld(event.GetPosition());
    if (m_Editor.IsDragging())
    {
        m_Editor.DragTo(point, event.ControlDown(), GetMoment(event));
        m_pPlot->Refresh();
    }
    m_pPlot->SetToolTip(ToWx(m_Editor.DescribePoint(point)));
    m_pPlot->SetCursor(m_Editor.FindKeyAt(point) ? *wxCROSS_CURSOR : wxNullCursor);
}

void CKeyFrameGraph::OnKeyUp(wxKeyEvent& event)
{
    event.Skip();
    if (event.GetKeyCode() != WXK_DELETE && event.GetKeyCode() != WXK_NUMPAD_DELETE)
        return;
    m_Editor.DeleteKey();
    m_OnEdited();
}

void CKeyFrameGraph::EndDragIfOutside()
{
    if (m_Editor.IsDragging() && !m_pPlot->GetScreenRect().Contains(wxGetMousePosition()))
        EndDrag();
}

void CKeyFrameGraph::EndDrag()
{
    m_Editor.EndDrag();
    m_OnEdited();
}
