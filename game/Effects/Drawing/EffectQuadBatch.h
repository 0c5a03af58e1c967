#pragma once

#include "COMMON/Datatypes/Array.h"
#include "game/Effects/Drawing/EffectBand.h"

/// A quad from one point of the world to another. Widths are from edge to edge.
struct cEffectQuadSegment
{
    tVec3<float> start;
    tVec3<float> end;
    float startWidth = 0;
    float endWidth = 0;
    float startU = 0;
    float endU = 0;
    argb startColor;
    argb endColor;
};

/// Any number of separate quads, drawn as one.
class cEffectQuadBatch : public cEffectBand
{
public:
    /// Leaves out the segments that are seen end on.
    void Render(const cEffectView& view);

    tArray<cEffectQuadSegment> m_segments;
};
