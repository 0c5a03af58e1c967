#include "COMMON/Math/Curves/Hermite.h"

#include <cmath>

float EaseParameter(float u, float easeFrom, float easeTo)
{
    const float sum = easeFrom + easeTo;
    if (sum == 0)
        return u;
    if (sum > 1)
    {
        easeFrom /= sum;
        easeTo /= sum;
    }

    const float k = 1 / (2 - easeFrom - easeTo);
    if (u < easeFrom)
        return k / easeFrom * u * u;
    if (u < 1 - easeTo)
        return k * (2 * u - easeFrom);
    return easeTo == 0 ? 1 : 1 - k / easeTo * (1 - u) * (1 - u);
}

cTangentWeights::cTangentWeights(float previousTime, float time, float nextTime, float tension, float continuity,
                                 float bias)
{
    // A side's share is 1 for evenly spaced keys, and continuity pulls it towards 1.
    const float halfSpan = (nextTime - previousTime) * 0.5f;
    const float pull = std::abs(continuity);
    const auto scaleOfSide = [&](float duration) {
        const float share = halfSpan == 0 ? 1 : duration / halfSpan;
        return (1 - tension) * 0.5f * (share + pull - pull * share);
    };

    const float in = scaleOfSide(time - previousTime);
    const float out = scaleOfSide(nextTime - time);
    inBefore = in * (1 - continuity) * (1 + bias);
    inAfter = in * (1 + continuity) * (1 - bias);
    outBefore = out * (1 + continuity) * (1 + bias);
    outAfter = out * (1 - continuity) * (1 - bias);
}
