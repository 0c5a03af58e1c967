#pragma once

class cOutput;

/// The sounds of the interface, of weapons and of what they do, in sounds/.
void MakeSoundEffects(const cOutput& output);
