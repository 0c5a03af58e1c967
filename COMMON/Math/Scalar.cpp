#include "COMMON/Math/Scalar.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <sleef.h>

// "cinz" is SLEEF's family of functions that agree bit for bit on all processors; "u10" is an error of at most 1 ULP.

// A quarter of the turns that a simulation builds are by no angle at all, a turret at rest or a ship that does not
// roll. sin(±0) = ±0 and cos(±0) = 1 exactly, in SLEEF as everywhere, so those skip the series.

float Sin(float radians)
{
    return radians == 0 ? radians : Sleef_cinz_sinf1_u10purec(radians);
}

float Cos(float radians)
{
    return radians == 0 ? 1.0f : Sleef_cinz_cosf1_u10purec(radians);
}

float Tan(float radians)
{
    return Sleef_cinz_tanf1_u10purec(radians);
}

float Asin(float sine)
{
    return Sleef_cinz_asinf1_u10purec(sine);
}

namespace
{
// A turn that is nearly done, as that of a ship which keeps facing a moving target, asks for the arc cosine of a
// cosine a few units in the last place below 1, and there are few floats there. Their arc cosines are worked out once,
// by the series itself, and looked up: a float below 1 is that many steps below 1 as its bits are below those of 1.
constexpr uint32_t OneBits = std::bit_cast<uint32_t>(1.0f);
constexpr uint32_t FloatsBelowOneKept = 16384;

const std::array<float, FloatsBelowOneKept>& AcosJustBelowOne()
{
    static const std::array<float, FloatsBelowOneKept> table = [] {
        std::array<float, FloatsBelowOneKept> angles;
        for (uint32_t steps = 0; steps < FloatsBelowOneKept; ++steps)
            angles[steps] = Sleef_cinz_acosf1_u10purec(std::bit_cast<float>(OneBits - steps));
        return angles;
    }();
    return table;
}
} // namespace

float Acos(float cosine)
{
    // Above 1, negative or not a number, the difference wraps round to far more than the table holds.
    if (const uint32_t steps = OneBits - std::bit_cast<uint32_t>(cosine); steps < FloatsBelowOneKept)
        return AcosJustBelowOne()[steps];
    return Sleef_cinz_acosf1_u10purec(cosine);
}

float Atan(float tangent)
{
    return Sleef_cinz_atanf1_u10purec(tangent);
}

float Atan2(float y, float x)
{
    return Sleef_cinz_atan2f1_u10purec(y, x);
}

float Exp(float x)
{
    return Sleef_cinz_expf1_u10purec(x);
}

float Log(float x)
{
    return Sleef_cinz_logf1_u10purec(x);
}

float Log10(float x)
{
    return Sleef_cinz_log10f1_u10purec(x);
}

float Pow(float base, float exponent)
{
    return Sleef_cinz_powf1_u10purec(base, exponent);
}

double Sin(double radians)
{
    return Sleef_cinz_sind1_u10purec(radians);
}

double Cos(double radians)
{
    return Sleef_cinz_cosd1_u10purec(radians);
}

double Tan(double radians)
{
    return Sleef_cinz_tand1_u10purec(radians);
}

double Asin(double sine)
{
    return Sleef_cinz_asind1_u10purec(sine);
}

double Acos(double cosine)
{
    return Sleef_cinz_acosd1_u10purec(cosine);
}

double Atan(double tangent)
{
    return Sleef_cinz_atand1_u10purec(tangent);
}

double Atan2(double y, double x)
{
    return Sleef_cinz_atan2d1_u10purec(y, x);
}

double Exp(double x)
{
    return Sleef_cinz_expd1_u10purec(x);
}

double Log(double x)
{
    return Sleef_cinz_logd1_u10purec(x);
}

double Log10(double x)
{
    return Sleef_cinz_log10d1_u10purec(x);
}

double Pow(double base, double exponent)
{
    return Sleef_cinz_powd1_u10purec(base, exponent);
}

void ApproachValue(float& value, float target, float step)
{
    if (value < target)
        value = std::min(value + std::abs(step), target);
    else if (value > target)
        value = std::max(value - std::abs(step), target);
}
