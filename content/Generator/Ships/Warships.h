#pragma once

class cOutput;

/// A dart with wings swept forwards.
void MakeFighter(const cOutput& output);

/// A hammerhead.
void MakeCorvette(const cOutput& output);

/// A spearhead with an engine pod on each side.
void MakeCruiser(const cOutput& output);

/// Two prongs around a great gun.
void MakeBattleship(const cOutput& output);
