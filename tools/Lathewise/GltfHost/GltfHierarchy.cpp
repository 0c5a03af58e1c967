#include "tools/Lathewise/GltfHost/GltfHierarchy.h"

#include "tools/Lathewise/GltfHost/GltfValues.h"

namespace
{
/// The exporter and the game both recurse down the tree.
constexpr int DEEPEST_NODE = 1000;
} // namespace

cGltfHierarchy::cGltfHierarchy(const tinygltf::Model& model)
    : m_Model(model), m_Parents(model.nodes.size(), NO_PARENT), m_Visited(model.nodes.size())
{
    FindParents();
    for (int node = 0; node < std::ssize(model.nodes); ++node)
    {
        const int root = FindRoot(node);
        if (model.scenes.empty())
            Visit(root);
    }
    if (!model.scenes.empty())
    {
        for (const int node : Gltf::At(model.scenes, model.defaultScene == -1 ? 0 : model.defaultScene, "scene").nodes)
            Visit(FindRoot(node));
    }

    // A worklist: visiting a skin's joints appends to the order that is being walked.
    for (size_t next = 0; next < m_Order.size();)
    {
        if (const int skin = model.nodes[m_Order[next++]].skin; skin != -1)
        {
            for (const int joint : Gltf::At(model.skins, skin, "skin").joints)
                Visit(FindRoot(joint));
        }
    }
}

void cGltfHierarchy::FindParents()
{
    for (int node = 0; node < std::ssize(m_Model.nodes); ++node)
    {
        for (const int child : m_Model.nodes[node].children)
        {
            if (Gltf::At(m_Parents, child, "node") != NO_PARENT)
                Gltf::Refuse("node " + std::to_string(child) + " has more than one parent");
            m_Parents[child] = node;
        }
    }
}

int cGltfHierarchy::FindRoot(int node) const
{
    for (int depth = 0; Gltf::At(m_Parents, node, "node") != NO_PARENT; node = m_Parents[node])
    {
        if (++depth > DEEPEST_NODE)
            Gltf::Refuse("the nodes form a cycle, or are nested more than " + std::to_string(DEEPEST_NODE) + " deep");
    }
    return node;
}

void cGltfHierarchy::Visit(int node)
{
    if (m_Visited[node])
        return;
    m_Visited[node] = true;
    m_Order.push_back(node);
    for (const int child : m_Model.nodes[node].children)
        Visit(child);
}
