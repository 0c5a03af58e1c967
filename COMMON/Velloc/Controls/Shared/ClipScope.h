#pragma once

#include "COMMON/Velloc/Velloc2dAreas.h"

/// While it exists, nothing is drawn outside a rectangle of the virtual screen. Scopes do not nest.
class cClipScope
{
public:
    /// The extra rows of pixels are added at the bottom.
    explicit cClipScope(const cVellocRect& rect, int extraRows = 0);
    ~cClipScope();

    cClipScope(const cClipScope&) = delete;
    cClipScope& operator=(const cClipScope&) = delete;
};
