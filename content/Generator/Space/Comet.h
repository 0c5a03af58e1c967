#pragma once

class cOutput;

/// The comet: an icy, lumpy nucleus, and the picture that its tail is drawn with.
void MakeComet(const cOutput& output);
