#include "COMMON/Math/Frgba.h"

#include "COMMON/Math/Scalar.h"

argb frgba::ToArgb() const
{
    const auto toByte = [](float channel) { return FloatToInt<uint8_t>(channel * 255); };
    return {toByte(a), toByte(r), toByte(g), toByte(b)};
}
