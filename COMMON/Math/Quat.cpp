#include "COMMON/Math/Quat.h"

#include "COMMON/Math/Scalar.h"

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
