#pragma once

#include "COMMON/Scene/Models/DefinitionKinds.h"
#include "COMMON/Scene/Models/Loading/ChunkReader.h"
#include "COMMON/Scene/Models/Loading/ResourceReader.h"

class cBaseModel;

/// Fills a model's definition from the bytes of its file. This class walks the tree of nodes, and leaves meshes, keys
/// and resources to the readers beside it.
class cModelReader
{
public:
    /// The usage is that of the vertex buffers.
    cModelReader(std::span<const std::byte> bytes, const CString& fileName, uint32_t usage, cBaseModel& model);

    /// Throws cException, and then leaves the definition half filled.
    void ReadChunks();

private:
    using cChunk = cChunkReader::cChunk;

    bool ReadTopLevelChunk(const cChunk& chunk);
    bool ReadElement(const cChunk& chunk, cBase3dNode& parent);
    void ReadNode(eDefinitionKind kind, cBase3dNode& parent, size_t end);
    bool ReadNodeChunk(const cChunk& chunk, cBase3dNode& node);
    void ReadTransform(cBase3dNode& node);
    void ReadBoneList();
    void ReadAnimationSections();

    cChunkReader m_File;
    CString m_FileName;  ///< As it was given, for a player to find among his files.
    CString m_Directory; ///< With its last separator, in the case in which it was given.
    cResourceReader m_Resources;
    uint32_t m_Usage;
    cBaseModel& m_Model;
    int m_Depth = 0;
};
