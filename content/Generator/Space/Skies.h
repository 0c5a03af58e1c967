#pragma once

class cOutput;

/// Sky boxes: nebulae on a globe that is seen from inside, and stars that are quads, so they stay sharp at any size.
void MakeAzureSky(const cOutput& output);
void MakeEmberSky(const cOutput& output);
