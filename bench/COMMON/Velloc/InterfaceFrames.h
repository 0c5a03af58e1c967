#pragma once

#include "tests/COMMON/Velloc/Support/VellocTest.h"

#include <string_view>

namespace Testing
{
/// Runs 200 interface frames with only the named screen active.
inline void RunFramesOf(std::string_view name)
{
    cVellocDriver::Screen(name).Activate();
    for (int frame = 0; frame < 200; ++frame)
        cVellocDriver::RunInterfaceFrame();
    cVellocDriver::Screen(name).Deactivate();
}
} // namespace Testing
