#include "COMMON/Math/Vec4.h"

#include "COMMON/Math/Scalar.h"

#include <initializer_list>

tVec4& tVec4::Clamp(float low, float high)
{
    for (float* component : {&x, &y, &z, &w})
        ClampFloat(*component, low, high);
    return *this;
}
