#pragma once

#include "tools/Quillmere/Tracks/KeyFrameList.h"

#include <deque>

/// The changes to a track that can be undone and redone. Tracks are short, so each record is a copy of the whole.
class cKeyHistory
{
public:
    static constexpr size_t MAX_RECORDS = 100;

    /// To be called with the track as it is before a change. What was undone can no longer be redone.
    void PushUndo(const cKeyFrameList& track);

    bool CanUndo() const { return m_Position > 0; }
    bool CanRedo() const { return m_Position < m_Records.size(); }

    /// These replace all keys of the track. False, with no change, if there is no such step.
    bool Undo(cKeyFrameList& track);
    bool Redo(cKeyFrameList& track);

private:
    /// Below the position, the track before a change; from there on, the track after an undone one.
    std::deque<cKeyFrameList> m_Records;
    size_t m_Position = 0;
};
