#pragma once

#include "game/Effects/Parameters/VarSection.h"

#include <array>

struct cBeamSurface;

struct cBeamPoint
{
    tVec3<float> m_Position;
    frgba m_Color; ///< With the vibration, and not yet limited.
    float m_Width = 0;
    float m_U = 0;
};

/// The width and the colour of a beam at four points: its two ends, and two that slide between them. As a member of a
/// definition, it declares its ten tracks in its place.
class cBeamProfile
{
public:
    static constexpr int POINT_COUNT = 4;
    using cPoints = std::array<cBeamPoint, POINT_COUNT>;

    explicit cBeamProfile(Effect::cVarSection& tracks);

    cPoints Sample(float t, const cBeamSurface& surface, const tVec3<float>& start, const tVec3<float>& end) const;

private:
    const Effect::cVarKeyFloat& m_LengthFactor1; ///< Of the second point, from the start.
    const Effect::cVarKeyFloat& m_LengthFactor4; ///< Of the third point, back from the end.
    std::array<const Effect::cVarKeyFloat*, POINT_COUNT> m_Widths;
    std::array<const Effect::cVarKeyARGB*, POINT_COUNT> m_Colors;
};
