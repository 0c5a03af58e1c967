#pragma once

#include "COMMON/Datatypes/FloatToInt.h"
#include "game/GameLogic/GameUI.h"

#include <cstddef>

/// Draws the loading screen when its value changes within one phase of building or tearing down a level.
class cLoadingProgress
{
public:
    void Show(int percent)
    {
        if (percent == m_Last)
            return;
        m_Last = percent;
        GameUI().DrawLoadingScreen(percent);
    }

    /// base + span * index / count, truncated.
    void Show(int base, int span, size_t index, size_t count)
    {
        Show(base + FloatToInt(static_cast<float>(span) * static_cast<float>(index) / static_cast<float>(count)));
    }

private:
    int m_Last = -1;
};
