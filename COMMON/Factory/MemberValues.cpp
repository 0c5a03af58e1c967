#include "COMMON/Factory/MemberValues.h"

#include <climits>

namespace MemberValues
{
uint32_t Checksum(bool value)
{
    return value ? 1 : 0;
}

uint32_t Checksum(float value)
{
    return std::bit_cast<uint32_t>(value);
}

uint32_t Checksum(const CString& value)
{
    // Characters count as signed on every machine.
    uint32_t checksum = 0;
    for (int i = 0; i < value.GetLength(); ++i)
        checksum ^= static_cast<uint32_t>(static_cast<int8_t>(value[i])) << (i % sizeof(checksum) * CHAR_BIT);
    return checksum;
}

uint32_t Checksum(const tVec2<float>& value)
{
    return Checksum(value.x) ^ Checksum(value.y);
}

uint32_t Checksum(const tVec3<float>& value)
{
    return Checksum(value.x) ^ Checksum(value.y) ^ Checksum(value.z);
}

CString Text(bool value)
{
    return value ? "TRUE" : "FALSE";
}

CString Text(float value)
{
    return CStringFormat("%.25f", value);
}

CString Text(const CString& value)
{
    return value;
}

CString Text(const tVec2<float>& value)
{
    return Text(value.x) + ' ' + Text(value.y);
}

CString Text(const tVec3<float>& value)
{
    return Text(value.x) + ' ' + Text(value.y) + ' ' + Text(value.z);
}
} // namespace MemberValues
