#pragma once

namespace Testing
{
/// The starter content with the fonts loaded, and a folder "inf" of the sandbox's own, so that the interface that a
/// test writes there leaves the program's alone.
void UseStarterContentWithOwnInterface();
} // namespace Testing
