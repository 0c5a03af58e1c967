#pragma once

#include "COMMON/Math/Mat4x4.h"
#include "COMMON/Math/Quat.h"

#include <gtest/gtest.h>

// For EXPECT_TRUE(Near(actual, expected)): every component is within the tolerance, and a failure shows both values.

inline constexpr float DefaultTolerance = 1e-5f;

testing::AssertionResult Near(const tVec2<float>& actual, const tVec2<float>& expected,
                              float tolerance = DefaultTolerance);
testing::AssertionResult Near(const tVec3<float>& actual, const tVec3<float>& expected,
                              float tolerance = DefaultTolerance);
testing::AssertionResult Near(const tVec4& actual, const tVec4& expected, float tolerance = DefaultTolerance);
testing::AssertionResult Near(const quat& actual, const quat& expected, float tolerance = DefaultTolerance);
testing::AssertionResult Near(const mat4x4& actual, const mat4x4& expected, float tolerance = DefaultTolerance);
