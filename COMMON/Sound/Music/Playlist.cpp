#include "COMMON/Sound/Music/Playlist.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Sound/SoundEngine.h"
#include "COMMON/System/InfAnalyzer/IASection.h"

#include <algorithm>

cPlaylist::cPlaylist(const cIASection& section, int defaultLevel) : m_Level(defaultLevel)
{
    for (const cIAItem& item : section.GetItems())
    {
        const CString key = StringToLower(item.GetName());
        if (key == "level")
            m_Level = item.GetInt();
        else if (key == "file")
            m_Tracks.push_back(item.GetString());
        else if (key == "mustbeginwiththefirst")
            m_InOrder = item.GetInt() != 0;
    }
}

const CString& cPlaylist::ChooseTrack(bool enteringLevel)
{
    if (m_Tracks.empty())
        throw cException("MusicServer couldn't find level " + CString(m_Level));

    if (m_Tracks.size() == 1 || (m_InOrder && enteringLevel))
        m_Position = 0;
    else if (m_InOrder && m_Position + 1 < m_Tracks.size())
        ++m_Position;
    else
        m_Position = DrawAnother();

    m_LastTrack = m_Tracks[m_Position];
    return m_LastTrack;
}

size_t cPlaylist::DrawAnother() const
{
    const bool hasChoice = std::ranges::any_of(m_Tracks, [this](const CString& track) { return track != m_LastTrack; });
    while (true)
    {
        const size_t index = cSoundEngine::Get().DrawRandom(m_Tracks.size());
        if (!hasChoice || m_Tracks[index] != m_LastTrack)
            return index;
    }
}
