#pragma once

#include "tools/Quillmere/Tracks/KeyFrame.h"

#include <list>

/// The keys of one track, in order of time. A key stays at its address until it is removed. Searches give null where
/// there is no such key.
class cKeyFrameList
{
public:
    /// Throws a cException if no type has the tag. The count is for arrays.
    explicit cKeyFrameList(uint32_t tag, int valueCount = 1);

    /// A key of the track's type that is in no track.
    cKeyFrame CreateKey() const { return m_Blank; }

    /// Adds a key of zeros, in front of any that have the same time.
    cKeyFrame& Insert(double time);
    void Remove(const cKeyFrame& key);

    /// Gives one of the keys another time, and the place that goes with it.
    void SetTime(cKeyFrame& key, double time);

    int GetCount() const { return static_cast<int>(m_Keys.size()); }
    cKeyFrame* GetAt(int index);

    /// Of two at the same distance, the earlier.
    cKeyFrame* FindNearest(double time);

    /// Neither finds a key at the time itself.
    cKeyFrame* FindLastBefore(double time);
    cKeyFrame* FindFirstAfter(double time);

    auto begin() const { return m_Keys.begin(); }
    auto end() const { return m_Keys.end(); }

private:
    std::list<cKeyFrame>::iterator FirstNotBefore(double time);

    cKeyFrame m_Blank;
    std::list<cKeyFrame> m_Keys;
};
