#include "game/Effects/Kinds/Beams/BeamProfile.h"

#include "COMMON/Math/Scalar.h"
#include "game/Effects/Kinds/Beams/BeamSurface.h"

#include <algorithm>

cBeamProfile::cBeamProfile(Effect::cVarSection& tracks)
    : m_LengthFactor1(tracks.AddKeyFloat("LengthFactor1")),
      m_LengthFactor4(tracks.AddKeyFloat("LengthFactor4")),
      m_Widths{&tracks.AddKeyFloat("Width1"), &tracks.AddKeyFloat("Width2"), &tracks.AddKeyFloat("Width3"),
               &tracks.AddKeyFloat("Width4")},
      m_Colors{&tracks.AddKeyARGB("Color1"), &tracks.AddKeyARGB("Color2"), &tracks.AddKeyARGB("Color3"),
               &tracks.AddKeyARGB("Color4")}
{
}

cBeamProfile::cPoints cBeamProfile::Sample(float t, const cBeamSurface& surface, const tVec3<float>& start,
                                           const tVec3<float>& end) const
{
    const float fromStart = std::clamp(m_LengthFactor1.Sample(t), 0.0f, 1.0f);
    const float fromEnd = std::clamp(m_LengthFactor4.Sample(t), 0.0f, 1.0f);
    const std::array positions{start, Lerp(start, end, fromStart), Lerp(end, start, fromEnd), end};
    const std::array shares{0.0f, fromStart, 1 - fromEnd, 1.0f};
    const float firstU = surface.m_UVOffset.Sample(t);
    const frgba vibration = surface.m_Vibration.Sample(t);

    cPoints points;
    for (int index = 0; index < POINT_COUNT; ++index)
        points[index] = {.m_Position = positions[index],
                         .m_Color = m_Colors[index]->Sample(t) + vibration,
                         .m_Width = std::max(0.0f, m_Widths[index]->Sample(t)),
                         .m_U = firstU + surface.m_UVWindow.Get() * shares[index]};
    return points;
}
