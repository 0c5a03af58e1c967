#pragma once

#include "COMMON/Math/Rotation.h"

#include <random>

/// The same arbitrary inputs in every run. The standard fixes this engine's output, but not that of its distributions.
/// Braced lists are evaluated from left to right; the arguments of a call are not.
class cSampler
{
public:
    float Float(float size = 1) { return (static_cast<float>(m_Engine() >> 8) / (1 << 23) - 1) * size; }
    tVec3<float> Vec3(float size = 1) { return {Float(size), Float(size), Float(size)}; }
    tVec4 Vec4(float size = 1) { return {Vec3(size), Float(size)}; }
    quat Rotation() { return QuatNormalize({Float(), Float(), Float(), Float()}); }
    mat4x4 Matrix() { return {Vec4(), Vec4(), Vec4(), Vec4()}; }

private:
    std::mt19937 m_Engine;
};
