#pragma once

class cOutput;

/// The logos that the credits screen names, in gfx/interface/credits: the game's, which opens and closes the list, and
/// the studio's over its block. They stand on a clear ground, premultiplied, so that the screen's fade takes them away
/// with the rest.
void MakeCreditsLogos(const cOutput& output);
