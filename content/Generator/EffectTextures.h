#pragma once

class cOutput;

/// The pictures that the files in effects/ are drawn with, and the one that the engine names for lightning.
void MakeEffectTextures(const cOutput& output);
