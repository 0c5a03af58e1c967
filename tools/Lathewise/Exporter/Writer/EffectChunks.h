#pragma once

#include "tools/Lathewise/HostApi/HostNode.h"

class cBmodExportState;
class cChunkWriter;
class cExportList;

/// What follows the name and stamps in an OMNI chunk.
void WriteOmniLightFields(cChunkWriter& out, const cHostNode& node, HostTime now);

/// What follows the node's index in a FLAR chunk.
void WriteFlareFields(cChunkWriter& out, const cHostNode& node, HostTime now);

/// A CLOU chunk for each material name among the clouds. Only children of the scene's root count.
void WriteCloudChunks(cChunkWriter& out, const cExportList& exportList, const cBmodExportState& state, HostTime now);
