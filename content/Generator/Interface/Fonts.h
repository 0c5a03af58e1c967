#pragma once

class cOutput;

/// The glyph files and pages in gfx/font. Each font comes in two forms of the same measures: one fitted to the pixels
/// of an 800 x 600 screen, and a fine one with twice as many for larger screens.
void MakeFonts(const cOutput& output);
