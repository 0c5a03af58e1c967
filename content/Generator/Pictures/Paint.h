#pragma once

#include "COMMON/Math/Frgba.h"
#include "content/Generator/Pictures/Shape.h"

/// Colours along a scale, blended between its stops and level beyond the first and the last.
class cGradient
{
public:
    struct cStop
    {
        float m_Position;
        frgba m_Color;
    };

    /// In rising order, and at least one.
    cGradient(std::initializer_list<cStop> stops) : m_Stops(stops) {}

    frgba operator()(float position) const;

private:
    std::vector<cStop> m_Stops;
};

/// What a shape is filled with: one colour, or any function from a spot to a colour.
class cPaint
{
public:
    cPaint(const frgba& color) : m_ColorAt([color](cSpot) { return color; }) {}
    template <std::invocable<cSpot> Function> cPaint(Function colorAt) : m_ColorAt(std::move(colorAt)) {}

    /// The gradient's 0 lies at `from` and its 1 at `to`.
    static cPaint Linear(cSpot from, cSpot to, cGradient gradient);

    /// The gradient's 0 lies at the centre and its 1 on the circle.
    static cPaint Radial(cSpot center, float radius, cGradient gradient);

    frgba At(cSpot spot) const { return m_ColorAt(spot); }

private:
    std::function<frgba(cSpot)> m_ColorAt;
};
