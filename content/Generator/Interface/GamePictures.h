#pragma once

class cOutput;

/// The pictures that the game names itself, rather than the layout: the star map's icons, ranks and hero portraits
/// in gfx/interface/starmap, the technology tree's icons and edges in gfx/interface/techtree, and the loading screens'
/// backgrounds, overlay and icons in gfx/interface/Loading.
void MakeStarmapPictures(const cOutput& output);
void MakeLoadingPictures(const cOutput& output);
