#pragma once

#include "COMMON/Scene/Models/Loading/ChunkReader.h"

class cBase3dNode;

/// The bytes that follow every scale in the file, and are not used.
constexpr size_t SCALE_AXES_SIZE = 4 * sizeof(float);

/// Reads an ASEC chunk, which is one animation of the node, into its mover prototype.
void ReadAnimation(cChunkReader& file, cBase3dNode& node, size_t end);

/// After the node's last chunk: drops each kind of track that holds no motion.
void PruneTracks(cBase3dNode& node);
