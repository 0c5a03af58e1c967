#include "tools/Quillmere/Tracks/KeyFrameEditor.h"

#include "COMMON/Datatypes/FloatToInt.h"

#include <algorithm>
#include <cmath>

void cKeyFrameEditor::OpenTrack(cTrackDesc desc)
{
    CloseTrack();
    m_KeyList.emplace(desc.m_nTag, desc.m_nValueCount);
    m_GlobalKey = m_KeyList->CreateKey();
    m_TimeAxis = cTrackAxis(0, FloatToInt(desc.m_fTimeSpan));
    m_ValueAxis = cTrackAxis(FloatToInt(std::min(desc.m_fValueMin, desc.m_fValueMax)),
                             FloatToInt(std::abs(desc.m_fValueMax - desc.m_fValueMin)));
    m_TrackDesc = std::move(desc);
}

void cKeyFrameEditor::CloseTrack()
{
    OnKeysChanged();
    m_DragStart.reset();
    m_pSelected = nullptr;
    m_History = {};
    m_KeyList.reset();
    m_GlobalKey.reset();
}

void cKeyFrameEditor::AddKey(double time, std::span<const double> values)
{
    if (!m_KeyList)
        return;
    cKeyFrame& key = m_KeyList->Insert(time);
    for (int index = 0; index < key.GetValueCount() && index < std::ssize(values); ++index)
        key.SetValue(index, values[index]);
    Select(m_KeyList->GetAt(0));
}

CString cKeyFrameEditor::GetTitle() const
{
    if (!m_KeyList)
        return "Keyframe Editor";
    return CStringFormat("KeyFrame Editor - %s {%s}", m_TrackDesc.m_sTitle1, m_TrackDesc.m_sTitle2);
}

cTrackPoint cKeyFrameEditor::Clamp(cTrackPoint point) const
{
    return {m_TimeAxis.Clamp(point.m_Time), m_ValueAxis.Clamp(point.m_Value)};
}

void cKeyFrameEditor::Select(cKeyFrame* key)
{
    EndDrag();
    m_pSelected = key;
}

cKeyFrame* cKeyFrameEditor::GetPreviousKey()
{
    return m_pSelected ? m_KeyList->FindLastBefore(m_pSelected->m_fTime) : nullptr;
}

cKeyFrame* cKeyFrameEditor::GetNextKey()
{
    return m_pSelected ? m_KeyList->FindFirstAfter(m_pSelected->m_fTime) : nullptr;
}

cKeyFrame* cKeyFrameEditor::FindKeyAt(cTrackPoint point)
{
    cKeyFrame* key = m_KeyList ? m_KeyList->FindNearest(point.m_Time) : nullptr;
    if (!key || !m_TimeAxis.IsNear(key->m_fTime, point.m_Time))
        return nullptr;
    const auto isHit = [&](double value) { return m_ValueAxis.IsNear(value, point.m_Value); };
    return std::ranges::any_of(key->GetValues(), isHit) ? key : nullptr;
}

int cKeyFrameEditor::FindComponentAt(const cKeyFrame& key, double value) const
{
    for (int index = 0; index < key.GetValueCount(); ++index)
    {
        if (m_ValueAxis.IsNear(key.GetValue(index), value))
            return index;
    }
    return 0;
}

void cKeyFrameEditor::BeginDrag(cTrackPoint point, bool mayInsert, cMoment now)
{
    point = Clamp(point);
    cKeyFrame* key = FindKeyAt(point);
    if (!key && mayInsert && m_KeyList)
        key = InsertKey(point);
    if (!key)
        return;

    Select(key);
    m_DraggedComponent = FindComponentAt(*key, point.m_Value);
    m_DragStart = now;
    m_History.PushUndo(*m_KeyList);
    OnKeysChanged();
}

/// Null if there is a key at that very time.
cKeyFrame* cKeyFrameEditor::InsertKey(cTrackPoint point)
{
    const cKeyFrame* nearest = m_KeyList->FindNearest(point.m_Time);
    if (nearest && nearest->m_fTime == point.m_Time)
        return nullptr;

    m_History.PushUndo(*m_KeyList);
    const cKeyFrame* previous = m_KeyList->FindLastBefore(point.m_Time);
    const cKeyFrame* next = m_KeyList->FindFirstAfter(point.m_Time);
    cKeyFrame& key = m_KeyList->Insert(point.m_Time);
    for (int index = 0; index < key.GetValueCount(); ++index)
        key.SetValue(index, previous && next ? (previous->GetValue(index) + next->GetValue(index)) / 2 : point.m_Value);
    return &key;
}

void cKeyFrameEditor::DragTo(cTrackPoint point, bool wholeKey, cMoment now)
{
    point = Clamp(point);
    if (!m_DragStart || now - *m_DragStart <= DRAG_DELAY || !IsTimeAllowed(point.m_Time))
        return;

    m_KeyList->SetTime(*m_pSelected, point.m_Time);
    if (wholeKey)
        ShiftKey(point.m_Value - m_pSelected->GetValue(m_DraggedComponent));
    else
        m_pSelected->SetValue(m_DraggedComponent, point.m_Value);
}

void cKeyFrameEditor::ShiftKey(double shift)
{
    // A byte would wrap around, so the key stops where its first component reaches an end.
    if (m_pSelected->GetType().m_Storage == eKeyStorage::Byte)
    {
        const auto [lowest, highest] = std::ranges::minmax(m_pSelected->GetValues());
        shift = std::clamp(shift, -lowest, UINT8_MAX - highest);
    }
    for (int index = 0; index < m_pSelected->GetValueCount(); ++index)
        m_pSelected->SetValue(index, m_pSelected->GetValue(index) + shift);
}

void cKeyFrameEditor::EndDrag()
{
    if (!m_DragStart)
        return;
    m_DragStart.reset();
    OnKeysChanged();
}

bool cKeyFrameEditor::IsTimeAllowed(double time)
{
    const cKeyFrame* previous = GetPreviousKey();
    const cKeyFrame* next = GetNextKey();
    return m_TimeAxis.Contains(time) && (!previous || previous->m_fTime < time) && (!next || next->m_fTime > time);
}

CString cKeyFrameEditor::DescribePoint(cTrackPoint point)
{
    const cTrackPoint shown = Clamp(point);
    CString text =
        CStringFormat("mode:%s x:%4.3f y:%4.3f", IsDragging() ? "MOVE" : "NONE", shown.m_Time, shown.m_Value);
    if (const cKeyFrame* key = IsDragging() ? nullptr : FindKeyAt(point))
        text += CStringFormat(" key:%.4f subkey:%d", key->m_fTime, FindComponentAt(*key, point.m_Value));
    return text;
}

void cKeyFrameEditor::SetKeyTime(double time)
{
    if (!m_pSelected || !IsTimeAllowed(time))
        return;
    m_History.PushUndo(*m_KeyList);
    m_KeyList->SetTime(*m_pSelected, time);
    OnKeysChanged();
}

void cKeyFrameEditor::SetComponentValue(int index, double value)
{
    if (!m_pSelected || index >= m_pSelected->GetValueCount() || !m_ValueAxis.Contains(value))
        return;
    m_History.PushUndo(*m_KeyList);
    m_pSelected->SetValue(index, value);
    OnKeysChanged();
}

void cKeyFrameEditor::DeleteKey()
{
    if (!m_pSelected)
        return;
    m_History.PushUndo(*m_KeyList);
    m_KeyList->Remove(*m_pSelected);
    Select(m_KeyList->GetAt(0));
    OnKeysChanged();
}

double cKeyFrameEditor::GetRandomRange(int index) const
{
    const cKeyFrame* key = m_IsGlobal && m_GlobalKey ? &*m_GlobalKey : m_pSelected;
    return key ? key->GetInputValue(index) : 0;
}

void cKeyFrameEditor::SetRandomRange(int index, double range)
{
    if (cKeyFrame* key = m_IsGlobal && m_GlobalKey ? &*m_GlobalKey : m_pSelected)
        key->SetInputValue(index, range);
    OnKeysChanged();
}

void cKeyFrameEditor::SetGlobal(bool isGlobal)
{
    m_IsGlobal = isGlobal;
    OnKeysChanged();
}

void cKeyFrameEditor::StepHistory(bool (cKeyHistory::*step)(cKeyFrameList&))
{
    if (!m_KeyList || !(m_History.*step)(*m_KeyList))
        return;
    Select(m_KeyList->GetAt(0));
    OnKeysChanged();
}

void cKeyFrameEditor::OnKeysChanged()
{
    if (m_KeyList && m_TrackDesc.m_pfnTrack)
        m_TrackDesc.m_pfnTrack(*m_KeyList);
}
