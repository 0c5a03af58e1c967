#pragma once

namespace Testing
{
/// The starter content with the fonts loaded, and a folder "inf" of the sandbox's own, so that the interface that a
/// test writes there leaves the program's alone.
void UseStarterContentWithOwnInterface();

/// Replaces the starter content's link to the built interface folder "inf" with a copy of the sandbox's own.
void OwnTheInterfaceFolder();
} // namespace Testing
