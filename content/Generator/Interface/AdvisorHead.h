#pragma once

class cOutput;

/// The head that speaks the advisor's messages, in gfx/interface/messages/heads: a bust in a visor, facing the eye,
/// whose morph target 2 closes its eyes and 5 and 6 open and widen its mouth (4 stays still; 7 is the spare that
/// morphed meshes keep last).
void MakeAdvisorHead(const cOutput& output);
