#pragma once

/// While DebugDisplayMode is above 0: the frame's figures, and on page 1 those of sound and music.
void DrawDebugLines();

/// Nothing while the report is hidden.
void DrawProfilerReport();
