#pragma once

#include "tools/Lathewise/SceneBuilder/SceneDescription.h"

#include <map>
#include <memory>

class cGltfComposer;

/// Builds a glTF scene in code and makes a model of it, by the same road as the Lathewise program.
/// Each `Add` returns the number by which later parts refer to the new one.
///
///     cSceneBuilder scene;
///     const int steel = scene.AddMaterial({.m_Name = "Steel 'ship.mat'", .m_BaseTexture = {"hull.tga"}});
///     const int hull = scene.AddNode({.m_Name = "Hull", .m_Mesh = scene.AddMesh({Shapes::Box({4, 2, 1}, steel)})});
///     scene.AddAnimation("Hover", {{.m_Node = hull, .m_Positions = {{0, {0, 0, 0}}, {2, {0, 0, 1}}}}});
///     scene.Export("models/ship.bmod");
class cSceneBuilder
{
public:
    cSceneBuilder();
    cSceneBuilder(cSceneBuilder&&) noexcept;
    cSceneBuilder& operator=(cSceneBuilder&&) noexcept;
    ~cSceneBuilder();

    int AddMaterial(const cMaterialDesc& material);
    int AddMesh(const std::vector<cPrimitiveDesc>& primitives, const std::vector<std::string>& targetNames = {});
    int AddNode(const cNodeDesc& node);

    /// Gives a plain mesh coarser levels of detail, with rising thresholds. Each takes the materials and the vertex
    /// data that the mesh has, and stays within its box. Only a model written without levels of its own (in full
    /// detail) can have them.
    void AddMeshLevels(int mesh, const std::vector<cMeshLevelDesc>& levels);

    /// Binds the joints where they stand. The positions of a mesh with this skin are in the model's space.
    int AddSkin(const std::vector<int>& joints);

    /// It lasts from 0 seconds to its latest key.
    void AddAnimation(const std::string& name, const std::vector<cMotionDesc>& motions);

    /// A coarser level, as the mesh that holds it.
    struct cLevel
    {
        float m_Threshold;
        int m_Mesh;
    };

    /// The contents of a .glb file, and of a .gltf file with its buffer embedded.
    std::string ToGlb() const;
    std::string ToGltf() const;

    /// Writes the model into a folder that exists; the same scene always gives the same bytes.
    /// Throws, with the exporter's complaints, unless all went well.
    void Export(const std::string& modelFileName) const;

private:
    std::unique_ptr<cGltfComposer> m_File;
    std::vector<mat4x4> m_WorldTransforms;           ///< By node.
    std::map<int, std::vector<cLevel>> m_MeshLevels; ///< By mesh.
};
