#pragma once

#include "COMMON/Math/Vec3.h"

struct sphere3
{
    tVec3<float> center;
    float radius = 0;
};
