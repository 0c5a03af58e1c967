#pragma once

#include "COMMON/Nomfc/CString.h"
#include "tools/Quillmere/Tracks/KeyHistory.h"
#include "tools/Quillmere/Tracks/TrackAxis.h"

#include <chrono>
#include <functional>
#include <optional>

/// The track that an editor is to open.
struct cTrackDesc
{
    uint32_t m_nTag = KEY_TAG_FLOAT;
    int m_nValueCount = 1;
    std::function<void(const cKeyFrameList&)> m_pfnTrack; ///< Runs after every change, and when the track is closed.
    double m_fValueMin = 0;
    double m_fValueMax = 1;
    double m_fTimeSpan = 1;
    CString m_sTitle1;
    CString m_sTitle2;
};

struct cTrackPoint
{
    double m_Time = 0;
    double m_Value = 0;
};

/// The key-frame editor without its window: one track, its axes, the selection, and every edit with its undo.
/// Operations that need a track or a selected key do nothing without one.
class cKeyFrameEditor
{
public:
    using cMoment = std::chrono::milliseconds;

    /// So that a click which only selects a key does not move it too.
    static constexpr cMoment DRAG_DELAY{100};

    cKeyFrameEditor() = default;
    ~cKeyFrameEditor() { CloseTrack(); }
    cKeyFrameEditor(const cKeyFrameEditor&) = delete;
    cKeyFrameEditor& operator=(const cKeyFrameEditor&) = delete;

    /// Closes the present track and opens an empty one, all of it in view.
    void OpenTrack(cTrackDesc desc);
    void CloseTrack();

    /// Fills the open track. This is no edit: nobody is told, and it cannot be undone.
    void AddKey(double time, std::span<const double> values);

    /// Null while no track is open.
    const cKeyFrameList* GetTrack() const { return m_KeyList ? &*m_KeyList : nullptr; }
    CString GetTitle() const;

    cTrackAxis& GetTimeAxis() { return m_TimeAxis; }
    cTrackAxis& GetValueAxis() { return m_ValueAxis; }
    cTrackPoint Clamp(cTrackPoint point) const;

    const cKeyFrame* GetSelectedKey() const { return m_pSelected; }
    void Select(cKeyFrame* key);

    /// The neighbours in time of the selected key, or null.
    cKeyFrame* GetPreviousKey();
    cKeyFrame* GetNextKey();

    /// The key that a click at the point would hit, or null.
    cKeyFrame* FindKeyAt(cTrackPoint point);

    /// 0 if none of the components is near the value.
    int FindComponentAt(const cKeyFrame& key, double value) const;

    /// Takes hold of the key at the point. Where there is none it inserts one first, if it may.
    void BeginDrag(cTrackPoint point, bool mayInsert, cMoment now);

    /// Moves the held component, or with `wholeKey` all of them, unless the key would reach a neighbour.
    void DragTo(cTrackPoint point, bool wholeKey, cMoment now);
    void EndDrag();
    bool IsDragging() const { return m_DragStart.has_value(); }

    /// "mode:NONE x:0.500 y:0.250", and the key at the point if there is one.
    CString DescribePoint(cTrackPoint point);

    /// These three edit the selected key. A number off its axis, or a time that reaches a neighbour, is ignored.
    void SetKeyTime(double time);
    void SetComponentValue(int index, double value);
    void DeleteKey();

    /// Random ranges are the selected key's, or while "global" is set the whole track's.
    double GetRandomRange(int index) const;
    void SetRandomRange(int index, double range);
    bool IsGlobal() const { return m_IsGlobal; }
    void SetGlobal(bool isGlobal);

    bool CanUndo() const { return m_History.CanUndo(); }
    bool CanRedo() const { return m_History.CanRedo(); }
    void Undo() { StepHistory(&cKeyHistory::Undo); }
    void Redo() { StepHistory(&cKeyHistory::Redo); }

private:
    cKeyFrame* InsertKey(cTrackPoint point);
    bool IsTimeAllowed(double time);
    void ShiftKey(double shift);
    void StepHistory(bool (cKeyHistory::*step)(cKeyFrameList&));
    void OnKeysChanged();

    cTrackDesc m_TrackDesc;
    std::optional<cKeyFrameList> m_KeyList;
    std::optional<cKeyFrame> m_GlobalKey;
    bool m_IsGlobal = false;
    cKeyHistory m_History;
    cTrackAxis m_TimeAxis;
    cTrackAxis m_ValueAxis;
    cKeyFrame* m_pSelected = nullptr;
    int m_DraggedComponent = 0;
    std::optional<cMoment> m_DragStart;
};
