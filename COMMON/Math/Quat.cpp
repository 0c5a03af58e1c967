#include "COMMON/Math/Quat.h"

#include "COMMON/Math/Scalar.h"

quat QuatMultiply(const quat& a, const quat& b)
{
    const float x = a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y;
    const float y = a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z;
    const float z = a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x;
    const float w = a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z;
    return {x, y, z, w};
}

quat QuatNormalize(const quat& q)
{
    return q * (1 / std::sqrt(Dot(q, q)));
}

quat Slerp(const quat& a, const quat& b, float u)
{
    constexpr float SameOrientation = 1e-10f;

    const float dot = Dot(a, b);
    const float cosine = std::abs(dot);
    float weightA = 1 - u;
    float weightB = u;
    if (1 - cosine >= SameOrientation)
    {
        const float angle = Acos(cosine);
        const float inverseSine = 1 / FastSin(angle);
        weightA = FastSin(angle - u * angle) * inverseSine;
        weightB = FastSin(u * angle) * inverseSine;
    }
    return a * weightA + b * (dot < 0 ? -weightB : weightB);
}
