#pragma once

/// While DebugDisplayMode is above 0: the frame's figures, and on page 1 those of sound and music.
void DrawDebugLines();

/// While the script view's page is above 0: that page of the level's main script, in yellow.
void DrawScriptView();

/// Once the machines of a network game have parted, "!!! Desync !!!" in white at (230, 400) of the virtual screen.
void DrawDesyncText();

/// Nothing while the report is hidden.
void DrawProfilerReport();
