#include "tools/Lathewise/GltfHost/GltfCurve.h"

#include "COMMON/Math/Scalar.h"
#include "tools/Lathewise/GltfHost/GltfAxes.h"

#include <algorithm>

namespace
{
constexpr size_t VALUES_PER_SPLINE_KEY = 3;
}

cGltfCurve::cGltfCurve(const tinygltf::AnimationSampler& sampler, bool isRotation, cGltfAccessors& accessors)
    : m_Interpolation(ParseInterpolation(sampler.interpolation)),
      m_IsRotation(isRotation),
      m_Times(accessors.Read(sampler.input, {1}).m_Numbers),
      m_Values(accessors.Read(sampler.output, {isRotation ? 4u : 3u}))
{
    if (m_Times.empty() || !std::ranges::is_sorted(m_Times))
        Gltf::Refuse("the times of an animation are missing or out of order");
    if (m_Values.GetCount() !=
        m_Times.size() * (m_Interpolation == eInterpolation::CubicSpline ? VALUES_PER_SPLINE_KEY : 1))
        Gltf::Refuse("an animation has not as many values as times");
}

cGltfCurve::eInterpolation cGltfCurve::ParseInterpolation(const std::string& name)
{
    if (name == "STEP")
        return eInterpolation::Step;
    if (name == "CUBICSPLINE")
        return eInterpolation::CubicSpline;
    if (name != "LINEAR")
        Gltf::Refuse("an animation has the unknown interpolation " + name);
    return eInterpolation::Linear;
}

tVec4 cGltfCurve::Sample(double time) const
{
    const auto next = static_cast<size_t>(std::ranges::upper_bound(m_Times, time) - m_Times.begin());
    if (next == 0)
        return GetValue(0);
    const size_t key = next - 1;
    if (next == m_Times.size() || time == m_Times[key] || m_Interpolation == eInterpolation::Step)
        return GetValue(key);

    const auto fraction = static_cast<float>((time - m_Times[key]) / (m_Times[next] - m_Times[key]));
    const tVec4 value =
        m_Interpolation == eInterpolation::Linear ? SampleLinear(key, fraction) : SampleSpline(key, fraction);
    Gltf::ToFloat(value.x + value.y + value.z + value.w, "an animation");
    return value;
}

tVec4 cGltfCurve::GetValue(size_t key) const
{
    return m_Values.GetVector(m_Interpolation == eInterpolation::CubicSpline ? VALUES_PER_SPLINE_KEY * key + 1 : key);
}

tVec4 cGltfCurve::SampleLinear(size_t key, float fraction) const
{
    if (!m_IsRotation)
        return Lerp(GetValue(key), GetValue(key + 1), fraction);
    return GltfAxes::RotationToGltf(
        Slerp(Gltf::ToRotation(GetValue(key)), Gltf::ToRotation(GetValue(key + 1)), fraction));
}

tVec4 cGltfCurve::SampleSpline(size_t key, float fraction) const
{
    const float span = Gltf::ToFloat(m_Times[key + 1] - m_Times[key], "an animation");
    const tVec4 leaving = m_Values.GetVector(VALUES_PER_SPLINE_KEY * key + 2) * span;
    const tVec4 arriving = m_Values.GetVector(VALUES_PER_SPLINE_KEY * (key + 1)) * span;
    const float rest = 1.0f - fraction;
    return Lerp(GetValue(key), GetValue(key + 1), fraction * fraction * (3.0f - 2.0f * fraction)) +
           leaving * (fraction * rest * rest) - arriving * (fraction * fraction * rest);
}
