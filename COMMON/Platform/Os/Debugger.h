#pragma once

namespace Os
{
/// Stops in the attached debugger, and returns true when that goes on. False at once if there is none.
bool BreakIntoDebugger();
} // namespace Os
