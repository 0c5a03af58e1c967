#pragma once

#include "COMMON/Nomfc/CString.h"

namespace Testing
{
/// Starts the program as its entry does with /StartLevel and the start screen skipped, without sound: the window, the
/// services, and the level under the star map.
void StartApplicationWithLevel(const CString& level);
} // namespace Testing
