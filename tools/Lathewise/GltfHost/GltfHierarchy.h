#pragma once

#include <tiny_gltf.h>

/// The nodes of a file's default scene, checked to form a forest.
/// A joint that the scene leaves out is taken in, with the tree that it stands in.
class cGltfHierarchy
{
public:
    static constexpr int NO_PARENT = -1;

    explicit cGltfHierarchy(const tinygltf::Model& model);

    /// Depth first, each node before its children.
    const std::vector<int>& GetOrder() const { return m_Order; }
    int GetParent(int node) const { return m_Parents[node]; }

private:
    void FindParents();
    int FindRoot(int node) const;
    void Visit(int node);

    const tinygltf::Model& m_Model;
    std::vector<int> m_Parents;
    std::vector<bool> m_Visited;
    std::vector<int> m_Order;
};
