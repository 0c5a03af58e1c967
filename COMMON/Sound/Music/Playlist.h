#pragma once

#include "COMMON/Nomfc/CString.h"

#include <vector>

class cIASection;

/// The tracks of one calm music level, and how far it has got through them.
class cPlaylist
{
public:
    cPlaylist(const cIASection& section, int defaultLevel);

    int GetLevel() const { return m_Level; }

    /// The track to play next; never the same one twice in a row by chance. Throws cException if there are none.
    const CString& ChooseTrack(bool enteringLevel);

private:
    size_t DrawAnother() const;

    int m_Level;
    bool m_InOrder = false;
    std::vector<CString> m_Tracks;
    size_t m_Position = 0;
    CString m_LastTrack;
};
