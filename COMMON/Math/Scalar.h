#pragma once

#include "COMMON/Datatypes/FloatToInt.h"

#include <cmath>
#include <numbers>

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float TwoPi = 2 * Pi;
inline constexpr float HalfPi = Pi / 2;
inline constexpr double RadiansPerDegree = std::numbers::pi / 180;

constexpr float DegToRad(float degrees)
{
    return static_cast<float>(degrees * RadiansPerDegree);
}

constexpr float RadToDeg(float radians)
{
    return static_cast<float>(radians / RadiansPerDegree);
}

// The functions below give the same bits on every processor. The C library's do not, and one differing bit splits a
// network game. std::sqrt, abs, floor, ceil and fmod are exact everywhere and need no replacement.

float Sin(float radians);
float Cos(float radians);
float Tan(float radians);
float Asin(float sine);
float Acos(float cosine);
float Atan(float tangent);
float Atan2(float y, float x);
float Exp(float x);
float Log(float x); ///< To the base e.
float Log10(float x);
float Pow(float base, float exponent);

double Sin(double radians);
double Cos(double radians);
double Tan(double radians);
double Asin(double sine);
double Acos(double cosine);
double Atan(double tangent);
double Atan2(double y, double x);
double Exp(double x);
double Log(double x); ///< To the base e.
double Log10(double x);
double Pow(double base, double exponent);

/// A cheap sine for angles within a quarter turn of 0, good to about 0.0002.
constexpr float FastSin(float x)
{
    const float x2 = x * x;
    return ((0.00761f * x2 - 0.16605f) * x2 + 1) * x;
}

template <class T> constexpr T Square(T value)
{
    return value * value;
}

/// `a` at 0 and `b` at 1, and on along the same line beyond them. For numbers, vectors and `frgba` colours.
template <class T> constexpr T Lerp(const T& a, const T& b, float u)
{
    return (b - a) * u + a;
}

/// Unlike std::clamp this accepts crossed bounds: the upper one wins.
constexpr void ClampFloat(float& value, float low, float high)
{
    if (value <= low)
        value = low;
    if (value >= high)
        value = high;
}

/// Moves `value` towards `target` by the size of `step`, and never past it.
void ApproachValue(float& value, float target, float step);
