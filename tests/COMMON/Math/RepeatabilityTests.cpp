#include "COMMON/Math/Curves/AnimationTracks.h"
#include "COMMON/Math/Distances.h"
#include "COMMON/Math/Noise.h"
#include "COMMON/Math/ViewMatrices.h"

#include "tests/COMMON/Math/Support/Sampler.h"

#include <gtest/gtest.h>

#include <span>

namespace
{
/// FNV-1a over the bits of every value.
class cChecksum
{
public:
    template <class... Values> void Add(const Values&... values)
    {
        (AddBytes(std::as_bytes(std::span(&values, 1))), ...);
    }
    uint64_t Value() const { return m_Value; }

private:
    void AddBytes(std::span<const std::byte> bytes)
    {
        for (const std::byte byte : bytes)
            m_Value = (m_Value ^ static_cast<uint64_t>(byte)) * 0x100000001B3;
    }

    uint64_t m_Value = 0xCBF29CE484222325;
};

template <class T> void AddFunctions(cChecksum& sum, cSampler& sampler)
{
    const T unit = sampler.Float();
    const T wide = T{sampler.Float(3000)} / 3;
    const T positive = std::abs(wide) + 1;
    sum.Add(Sin(wide), Cos(wide), Tan(wide), Asin(unit), Acos(unit), Atan(wide), Atan2(unit, wide));
    sum.Add(Exp(unit * 20), Log(positive), Log10(positive), Pow(positive, unit * 3),
            FloatToInt(wide * wide * wide * 9));
}

void AddTransforms(cChecksum& sum, cSampler& sampler)
{
    const tVec3<float> position = sampler.Vec3(1000);
    const tVec3<float> angles = sampler.Vec3(7);
    const quat q = sampler.Rotation();
    const mat4x4 world = Concatenate(QuatObjectMatrix(position, q, {1, 2, 3}), Mat4x4FromAngles(angles));
    sum.Add(world, mat4x4(world).Invert(), mat4x4(world).InvertOrthogonal(), world.TransformPoint(angles));
    sum.Add(QuatFromMat4x4(world), AnglesFromMat4x4(world), AxAngFromQuat(q), Slerp(q, QuatFromAngles(angles), 0.3f));
    sum.Add(RotateToAxis(position, angles.x, Vec3UnitX), Mat4x4LookAt(position, angles), position.Normalized());
}

void AddShapesAndCurves(cChecksum& sum, cSampler& sampler)
{
    const line3 ray{sampler.Vec3(), sampler.Vec3()};
    const tTriangle<float> triangle{sampler.Vec3(), sampler.Vec3(), sampler.Vec3()};
    const tVec4 place = sampler.Vec4(50);
    const cNoise noise{3, 0.6f};
    sum.Add(SqDistRayTriangle(ray, triangle), triangle.TriangleArea3D(), noise.Cosine4(place),
            noise.Cubic3(place.XYZ()));

    cVec3Track track;
    tArray<tTrackKey<tVec3<float>>> keys;
    for (const float time : {-1.0f, -0.3f, 0.2f, 1.0f})
    {
        track.m_Spline.AddKey({time, sampler.Vec3(), sampler.Float(), sampler.Float(), sampler.Float(), 0.2f, 0.3f});
        keys.Add({time, sampler.Vec3()});
    }
    const float t = sampler.Float();
    sum.Add(track.Evaluate(t), EvaluateVec3Keys(keys, t));
}
} // namespace

// Two builds that disagree here cannot play a network game together. If a formula was changed on purpose, pin the new
// value; if none was, look for a compiler flag or a library call that rounds differently.
TEST(Repeatability, ResultsHaveTheSameBitsInEveryBuild)
{
    cChecksum sum;
    cSampler sampler;
    for (int i = 0; i < 20000; ++i)
    {
        AddFunctions<float>(sum, sampler);
        AddFunctions<double>(sum, sampler);
        AddTransforms(sum, sampler);
        AddShapesAndCurves(sum, sampler);
    }
    EXPECT_EQ(sum.Value(), 3233750795837627702u);
}
