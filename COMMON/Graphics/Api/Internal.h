#pragma once

/// What the files of this folder need of each other.
namespace cGfxApi::Internal
{
/// Each puts its part of the layer back as it is at the program's start.
void ResetStates();
void ResetBindings();
void ResetBackBufferLock();
} // namespace cGfxApi::Internal
