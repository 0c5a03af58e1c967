#pragma once

/// While DebugDisplayMode is above 0: the frame's figures, and on page 1 those of sound and music.
void DrawDebugLines();

/// While the script view's page is above 0: that page of the level's main script, in yellow.
void DrawScriptView();

/// Nothing while the report is hidden.
void DrawProfilerReport();
