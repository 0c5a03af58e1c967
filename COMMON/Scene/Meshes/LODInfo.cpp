#include "COMMON/Scene/Meshes/LODInfo.h"

int cLODInfo::ChooseLevel(float metric) const
{
    if (m_Levels.IsEmpty() || metric < m_Levels[0].m_Threshold)
        return 0;

    const int last = m_Levels.GetCount() - 1;
    if (metric > m_Levels[last].m_Threshold)
        return last;

    for (int level = 0; level < last; ++level)
    {
        if (m_Levels[level].m_Threshold < metric && metric <= m_Levels[level + 1].m_Threshold)
            return level;
    }
    return 0;
}
