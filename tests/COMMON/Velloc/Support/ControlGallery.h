#pragma once

#include "COMMON/Velloc/Velloc.h"

namespace Testing
{
/// The screen "Gallery", which has a control of every type, each named after its type and wired to those it needs.
/// "Quit" is its hot key, on Q. Above it lies the screen "Dialog", with the one button "Ok".
extern const std::string_view CONTROL_GALLERY;

/// Writes the gallery's pictures and its model.
void WriteGalleryFiles();

/// Gives the gallery's progress bar a step, and its curve editor two channels with three keys.
void FillGallery();
} // namespace Testing
