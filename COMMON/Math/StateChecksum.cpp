#include "COMMON/Math/StateChecksum.h"

#include <bit>
#include <climits>

uint32_t StateChecksum(bool value)
{
    return value ? 1 : 0;
}

uint32_t StateChecksum(float value)
{
    return std::bit_cast<uint32_t>(value);
}

uint32_t StateChecksum(const CString& value)
{
    uint32_t checksum = 0;
    for (int i = 0; i < value.GetLength(); ++i)
        checksum ^= static_cast<uint32_t>(static_cast<int8_t>(value[i])) << (i % sizeof(checksum) * CHAR_BIT);
    return checksum;
}

uint32_t StateChecksum(const tVec2<float>& value)
{
    return StateChecksum(value.x) ^ StateChecksum(value.y);
}

uint32_t StateChecksum(const tVec3<float>& value)
{
    return StateChecksum(value.x) ^ StateChecksum(value.y) ^ StateChecksum(value.z);
}
