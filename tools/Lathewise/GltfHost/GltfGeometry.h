#pragma once

#include "tools/Lathewise/GltfHost/GltfAccessors.h"
#include "tools/Lathewise/HostApi/HostMesh.h"
#include "tools/Lathewise/HostApi/HostModifier.h"

/// The triangle primitives of a glTF mesh joined into one, in the game's axes and not yet welded.
/// Every list of vertex data is either empty or as long as the positions.
struct cGltfGeometry
{
    static constexpr size_t MOST_COORDINATE_SETS = 8;

    std::vector<Point3> m_Positions;
    std::vector<Point3> m_Normals; ///< Zero for the vertices of a primitive that has none.
    std::vector<Point3> m_Colours;
    std::array<std::vector<Point3>, MOST_COORDINATE_SETS> m_MapCoords;
    std::vector<std::vector<cBoneWeight>> m_Weights;  ///< In rising order of joint.
    std::vector<std::vector<Point3>> m_TargetOffsets; ///< By morph target, then by vertex.

    std::vector<cHostFace> m_Faces; ///< Their material numbers count the primitives.
    std::vector<int> m_Materials;   ///< Of each primitive, as the file numbers them.
    bool m_HasLeftOutPrimitives = false;

    /// With a skin the weights are read, and without one the morph targets.
    static cGltfGeometry Read(const tinygltf::Mesh& mesh, const tinygltf::Skin* skin, cGltfAccessors& accessors);
};
