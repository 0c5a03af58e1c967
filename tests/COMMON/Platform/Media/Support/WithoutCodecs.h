#pragma once

#include <functional>

namespace Testing
{
/// Runs the current test again in a new copy of the test program, in which the decoding libraries
/// cannot be opened, and expects it to pass and to print why. There this returns the result of `body`,
/// which the test expects to be true.
void ExpectWithoutCodecs(const std::function<bool()>& body);
} // namespace Testing
