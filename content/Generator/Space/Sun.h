#pragma once

class cOutput;

void MakeSun(const cOutput& output);

/// The pictures of stars and of the flares of suns, engines and lamps.
void MakeGlares(const cOutput& output);
