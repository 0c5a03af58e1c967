#include "tools/Quillmere/Tracks/KeyHistory.h"

void cKeyHistory::PushUndo(const cKeyFrameList& track)
{
    while (CanRedo())
        m_Records.pop_back();
    if (m_Records.size() == MAX_RECORDS)
        m_Records.pop_front();
    m_Records.push_back(track);
    m_Position = m_Records.size();
}

bool cKeyHistory::Undo(cKeyFrameList& track)
{
    if (!CanUndo())
        return false;
    std::swap(track, m_Records[--m_Position]);
    return true;
}

bool cKeyHistory::Redo(cKeyFrameList& track)
{
    if (!CanRedo())
        return false;
    std::swap(track, m_Records[m_Position++]);
    return true;
}
