#pragma once

class cOutput;

/// The ribbon texture that the engine gives every bolt of lightning: a white core in a pale sheath.
void MakeLightningTexture(const cOutput& output);
