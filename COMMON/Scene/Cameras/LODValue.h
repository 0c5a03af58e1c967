#pragma once

/// A factor in the choice of a mesh's level of detail. Scenes, cameras and mesh objects each have one.
struct cLODValue
{
    float m_LodFactor = 1;
};
