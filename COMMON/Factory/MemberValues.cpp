#include "COMMON/Factory/MemberValues.h"

namespace MemberValues
{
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
