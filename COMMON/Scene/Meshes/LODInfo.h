#pragma once

#include "COMMON/Datatypes/Array.h"

/// The levels of detail of a mesh, the finest first.
struct cLODInfo
{
    struct cLevel
    {
        float m_Threshold = 0; ///< The metric above which it takes over from the level before.
        int m_FirstSection = 0;
        int m_SectionCount = 0;
    };

    /// The thresholds are expected to rise. Nothing is remembered from one choice to the next.
    int ChooseLevel(float metric) const;

    tArray<cLevel> m_Levels;
};
