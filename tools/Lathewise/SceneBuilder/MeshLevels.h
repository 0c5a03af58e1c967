#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// A mesh object of a written model that takes the meshes of other mesh objects of the same file as its coarser
/// levels of detail.
struct cLevelledObject
{
    struct cLevel
    {
        float m_Threshold = 0;
        std::string m_Source; ///< The object whose mesh becomes the level; it leaves the file.
    };

    std::string m_Name;
    std::vector<cLevel> m_Levels; ///< Coarser and coarser, with rising thresholds.
};

/// Rewrites the bytes of a model file. The objects must have been written with one level each, in the same vertex
/// layout, and no level may reach out of the box of the finest, so that the bounds stay those of the finest level.
/// Throws if any of that does not hold.
void MergeMeshLevels(std::vector<std::byte>& model, const std::vector<cLevelledObject>& objects);
