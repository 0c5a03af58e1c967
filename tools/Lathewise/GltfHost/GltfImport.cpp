#include "tools/Lathewise/GltfHost/GltfImport.h"

#include "tools/Lathewise/GltfHost/GltfNodeProperties.h"
#include "tools/Lathewise/GltfHost/GltfParser.h"
#include "tools/Lathewise/GltfHost/GltfShapes.h"
#include "tools/Lathewise/GltfHost/GltfTimeline.h"

namespace
{
/// A host node shows one object, and the game drops whatever hangs below a light or a flare. So a glTF node becomes
/// one host node where it can, and otherwise a bone, mesh or dummy with the rest of its contents as children.
class cSceneImporter
{
public:
    cSceneImporter(const tinygltf::Model& model, std::span<const std::string> selection, cGltfImport& result)
        : m_Model(model),
          m_Selection(selection),
          m_Scene(result.m_Scene),
          m_Accessors(model),
          m_Hierarchy(model),
          m_Poses(model, m_Hierarchy, m_Accessors),
          m_Timeline(model, m_Accessors),
          m_Shapes(model, m_Poses, m_Accessors, result.m_Warnings),
          m_HostNodes(model.nodes.size())
    {
    }

    void Import()
    {
        CheckSelection();
        m_Timeline.Annotate(m_Scene);
        for (const int node : m_Hierarchy.GetOrder())
            AddNode(node);
        for (const auto& [mesh, skin] : m_SkinnedMeshes)
        {
            for (const int joint : m_Model.skins[skin].joints)
                mesh->m_Modifiers.front().m_Skin.m_Bones.push_back({m_HostNodes[joint], *m_Poses.GetBindPose(joint)});
        }
    }

private:
    void CheckSelection() const
    {
        for (const std::string& name : m_Selection)
        {
            if (std::ranges::none_of(m_Hierarchy.GetOrder(),
                                     [&](int node) { return m_Model.nodes[node].name == name; }))
                Gltf::Refuse("the scene has no node named '" + name + "'");
        }
    }

    void AddNode(int index)
    {
        const tinygltf::Node& source = m_Model.nodes[index];
        const bool isJoint = m_Poses.GetBindPose(index).has_value();
        const bool isParent = isJoint || !source.children.empty();
        const cGltfShape* shape = m_Shapes.Find(source);
        const auto light = ReadPointLight(m_Model, source);
        const auto flare = isJoint ? nullptr : ReadFlare(source);

        cHostNode& node = AddPlacedNode(index);
        if (isJoint)
            node.m_Object = std::make_shared<cHostObject>(cHostObject{.m_ClassId = CLASS_BONE_HELPER});
        if (shape)
        {
            const bool needsOwnNode = source.skin == -1 ? isJoint : isParent || light;
            SetShape(needsOwnNode ? AddPart(node, "Mesh_") : node, *shape, source.skin);
        }
        if (light)
            (isParent || shape ? AddPart(node, "Light_") : node).m_Object = light;
        if (flare)
            (isParent ? AddPart(node, "") : node).m_Object = flare;
    }

    cHostNode& AddPlacedNode(int index)
    {
        cHostNode& node = m_Scene.AddNode(ReadNodeProperties(m_Model.nodes[index]));
        const int parent = m_Hierarchy.GetParent(index);
        node.m_Parent = parent == cGltfHierarchy::NO_PARENT ? nullptr : m_HostNodes[parent];
        node.m_Selected = std::ranges::find(m_Selection, node.m_Name) != m_Selection.end();
        node.m_TransformController = std::make_shared<cPlacementController>(
            m_Timeline.MakeKeys(index, m_Poses.GetRestPlacement(index), m_Poses.GetFilePlacement(index)));
        m_HostNodes[index] = &node;
        return node;
    }

    /// A child that lies exactly on its parent. The prefix keeps the names apart.
    cHostNode& AddPart(const cHostNode& parent, const std::string& prefix)
    {
        return m_Scene.AddNode(
            {.m_Name = prefix + parent.m_Name,
             .m_Selected = parent.m_Selected,
             .m_Parent = &parent,
             .m_WireColour = parent.m_WireColour,
             .m_TransformController = std::make_shared<cPlacementController>(cPlacementKeys::Still({})),
             .m_VisibilityController = parent.m_VisibilityController});
    }

    void SetShape(cHostNode& node, const cGltfShape& shape, int skin)
    {
        // An object of its own, because the exporter writes only the first of the nodes that share one.
        node.m_Object =
            std::make_shared<cHostObject>(cHostObject{eSuperClass::Geometry, CLASS_TRIANGLE_MESH, shape.m_Mesh});
        node.m_Material = shape.m_Material;
        node.m_Modifiers = shape.m_Modifiers;
        if (skin == -1)
            return;

        // Its joints alone say where a skinned mesh is.
        node.m_Parent = nullptr;
        node.m_TransformController = nullptr;
        m_SkinnedMeshes.emplace_back(&node, skin);
    }

    const tinygltf::Model& m_Model;
    std::span<const std::string> m_Selection;
    cHostScene& m_Scene;
    cGltfAccessors m_Accessors;
    cGltfHierarchy m_Hierarchy;
    cGltfPoses m_Poses;
    cGltfTimeline m_Timeline;
    cGltfShapes m_Shapes;
    std::vector<const cHostNode*> m_HostNodes; ///< By glTF node.
    std::vector<std::pair<cHostNode*, int>> m_SkinnedMeshes;
};
} // namespace

cGltfImport ImportGltf(std::string_view contents, const std::string& directory, std::span<const std::string> selection)
{
    cGltfImport result;
    const tinygltf::Model model = ParseGltf(contents, directory, result.m_Warnings);
    cSceneImporter(model, selection, result).Import();
    return result;
}
