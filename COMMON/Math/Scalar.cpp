#include "COMMON/Math/Scalar.h"

#include <algorithm>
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

float Acos(float cosine)
{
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
