#pragma once

#include <string_view>
#include <wx/bmpbndl.h>

/// A picture for a toolbar or a window's icon, sharp at any scale. `shapes` are SVG elements on a square of 24 units;
/// unless they say otherwise they are drawn unfilled, with a round slate-grey pen.
wxBitmapBundle MakeToolPicture(std::string_view shapes, int size = 24);
