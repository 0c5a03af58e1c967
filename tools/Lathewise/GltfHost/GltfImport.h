#pragma once

#include "tools/Lathewise/HostApi/HostScene.h"

#include <span>

/// What a glTF file gave: the scene, and what could not be taken over.
struct cGltfImport
{
    cHostScene m_Scene;
    std::vector<std::string> m_Warnings; ///< About what had to be left out.
};

/// Makes a host scene of the contents of a .gltf or .glb file, as docs/tools/Lathewise.md describes.
/// `directory` holds the buffers that it names. The nodes named in `selection` come out selected.
/// Throws when the file is damaged or a selected name is not in it.
cGltfImport ImportGltf(std::string_view contents, const std::string& directory,
                       std::span<const std::string> selection = {});
