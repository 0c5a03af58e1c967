#pragma once

#include "tools/Lathewise/GltfHost/GltfAccessors.h"

/// An animation sampler: the course of a translation, rotation or scale, in the file's own axes and in seconds.
class cGltfCurve
{
public:
    cGltfCurve(const tinygltf::AnimationSampler& sampler, bool isRotation, cGltfAccessors& accessors);

    double GetEndTime() const { return m_Times.back(); }

    /// A rotation comes out near unit length, but not at it.
    tVec4 Sample(double time) const;

private:
    enum class eInterpolation
    {
        Step,
        Linear,
        CubicSpline,
    };

    static eInterpolation ParseInterpolation(const std::string& name);
    tVec4 GetValue(size_t key) const;
    tVec4 SampleLinear(size_t key, float fraction) const;
    tVec4 SampleSpline(size_t key, float fraction) const;

    eInterpolation m_Interpolation;
    bool m_IsRotation;
    std::vector<double> m_Times;
    cGltfArray m_Values; ///< A spline has three for each key: the tangent in, the value and the tangent out.
};
