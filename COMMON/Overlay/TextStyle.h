#pragma once

#include "COMMON/Math/Argb.h"

/// The numbers stand in interface descriptions. All but the first wrap at the box width; any other counts as left.
enum eTextAlignment : int
{
    ALIGN_NONE = 0,
    ALIGN_LEFT = 1,
    ALIGN_RIGHT = 2,
    ALIGN_CENTER = 3,
    ALIGN_JUSTIFIED = 4
};

/// As a width or a height, more than any screen has.
constexpr float TEXT_UNLIMITED = 10000;

/// The settings with which a text starts, and which its markup may change up to its end.
struct cTextStyle
{
    int m_FontIndex = 0;
    argb m_Color = ArgbWhite;
    eTextAlignment m_Alignment = ALIGN_NONE;
    float m_BoxWidth = TEXT_UNLIMITED; ///< In virtual units.

    bool operator==(const cTextStyle&) const = default;
};
