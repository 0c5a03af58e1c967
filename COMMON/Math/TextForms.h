#pragma once

#include "COMMON/Math/Argb.h"
#include "COMMON/Math/Quat.h"
#include "COMMON/Math/Vec3.h"
#include "COMMON/Nomfc/CString.h"

// Values as numbers between commas, such as "1,0.5,-2", with at most seven decimals. A reader throws `cException` if a
// field is missing or empty. A field that is no number counts as 0, and surplus fields are ignored.

tVec2<float> ReadVec2(const CString& text);
CString WriteVec2(const tVec2<float>& v);

tVec3<float> ReadVec3(const CString& text);
CString WriteVec3(const tVec3<float>& v);

/// The axis, then the angle in degrees. Reading does not normalise the axis.
quat ReadQuat(const CString& text);
CString WriteQuat(const quat& q);

/// Red, green, blue and alpha, 0 to 255. Reading keeps the low 8 bits of each.
argb ReadArgb(const CString& text);
CString WriteArgb(argb color);
