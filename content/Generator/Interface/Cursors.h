#pragma once

class cOutput;

/// The pictures that inf/mouse.inf names: the pointer, and for each order the pointer with an emblem beside it.
void MakeCursors(const cOutput& output);
