#pragma once

#include "COMMON/Graphics/Materials/Material.h"
#include "COMMON/Scene/Models/Loading/ChunkReader.h"

class cBase3dNode;

/// Reads the chunks of a model file that are no nodes, and loads the other files that they name.
class cResourceReader
{
public:
    /// Textures are looked for in the directory, which ends in its separator.
    cResourceReader(cChunkReader& file, CString directory) : m_File(file), m_Directory(std::move(directory)) {}

    /// Keeps it for the materials that follow.
    void ReadTexture();
    tRef<cMaterial> ReadMaterial();

    void ReadPointLight(cBase3dNode& parent, size_t end);
    void ReadFlare(cBase3dNode& parent);
    void ReadCloud(cBase3dNode& parent);

private:
    cMaterialSource ReadMaterialSource();

    cChunkReader& m_File;
    CString m_Directory;
    std::vector<tRef<cTexture>> m_Textures;
};
