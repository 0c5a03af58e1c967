#pragma once

#include "tools/Lathewise/Exporter/Lod/MeshPreparation.h"

class cBmodExportState;

/// Turns a shape into vertices and levels of detail, ready to be written. A morph channel gets one level only.
/// Flaws of the mesh go to the log; throws when it has more vertices or materials than a model can number.
cLodMesh GenerateLod(const cLodSource& source, const std::string& nodeName, cBmodExportState& state);
