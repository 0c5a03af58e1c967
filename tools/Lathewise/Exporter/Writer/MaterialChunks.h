#pragma once

class cBmodExportState;
class cChunkWriter;
class cMaterialList;

/// A TEXT chunk for each texture name that the materials use.
void WriteTextureChunks(cChunkWriter& out, cBmodExportState& state);

/// A MATE chunk for each material.
void WriteMaterialChunks(cChunkWriter& out, const cMaterialList& materials);
