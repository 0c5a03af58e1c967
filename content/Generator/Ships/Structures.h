#pragma once

class cOutput;

/// A wheel that turns about a spindle.
void MakeStation(const cOutput& output);

/// A gun between two solar wings.
void MakeSatellite(const cOutput& output);

/// A gate around a whirl of light.
void MakeJumpNode(const cOutput& output);
