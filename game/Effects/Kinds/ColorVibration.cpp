#include "game/Effects/Kinds/ColorVibration.h"

#include "COMMON/Math/Scalar.h"

cColorVibration::cColorVibration(Effect::cVarSection& tracks)
    : m_Offset(tracks.AddKeyFloat("VibrantColorOffset")), m_Amplitude(tracks.AddKeyARGB("VibrantColorAmplitude"))
{
}

frgba cColorVibration::Sample(float t) const
{
    return m_Amplitude.Sample(t) * Sin(SampleAngle(m_Offset, t));
}

frgba Saturate(const frgba& color)
{
    return frgba(color.ToVec4().Clamp(0, 1));
}
