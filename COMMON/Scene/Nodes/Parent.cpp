#include "COMMON/Scene/Nodes/Parent.h"

#include "COMMON/Scene/Areas/BoundingHull.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Flares/Flare.h"
#include "COMMON/Scene/Lights/Light.h"
#include "COMMON/Scene/Sprites/SpriteGroup.h"

#include <cassert>
#include <type_traits>

constinit const cParent::cFittings cParent::NO_FITTINGS;

namespace
{
/// What a node that is not told of a move must already have dropped.
[[maybe_unused]] bool IsToldOfTheLastMove(const c3dNode& node)
{
    const auto* hull = dynamic_cast<const cBoundingHull*>(&node);
    return !node.IsWorldMatrixValid() && !(hull && hull->IsHullValid());
}
} // namespace

template <class Operation> void cParent::WithListOf(c3dRoot& child, Operation operation)
{
    const auto tryList = [&]<class T>(tArray<T*>& list) {
        T* const typed = KindCast<T>(&child);
        if (typed)
            operation(list, typed);
        return typed != nullptr;
    };
    if (!child.IsKindOf<cSpriteGroup>() && tryList(m_Nodes))
        return;

    if (!m_Fittings)
        m_Fittings = std::make_unique<cFittings>();
    cFittings& lists = *m_Fittings;
    if (!(tryList(lists.m_SpriteGroups) || tryList(lists.m_Lights) || tryList(lists.m_Cameras) ||
          tryList(lists.m_Flares)))
        operation(lists.m_Others, &child);
}

void cParent::AddChild(c3dRoot& child)
{
    WithListOf(child, [](auto& list, auto* typed) {
        // An array's own first step is far more than a node has children.
        if (list.GetCount() == list.GetCapacity())
            list.SetCapacity(2 * list.GetCount() + 1);
        list.Add(typed);
        if constexpr (std::is_same_v<decltype(typed), c3dNode*>)
            typed->m_InParentNodes = true;
    });
}

void cParent::RemoveChild(c3dRoot& child)
{
    // A node frees its elements last first, so the search starts at the end: from the front, a model of many nodes
    // took time in the square of their number to free.
    WithListOf(child, [](auto& list, auto* typed) {
        for (int index = list.GetCount() - 1; index >= 0; --index)
        {
            if (list[index] == typed)
            {
                list.RemoveAt(index, false);
                return;
            }
        }
    });
}

void cParent::ReleaseChildren()
{
    const auto release = [](const auto& list) {
        while (!list.IsEmpty())
            list[0]->SetParent(nullptr);
    };
    release(m_Nodes);
    release(GetLights());
    release(GetCameras());
    release(GetFlares());
    release(GetSpriteGroups());
    release(GetFittings().m_Others);
}

void cParent::PropagateScene(cScene* scene)
{
    const auto handDown = [scene](const auto& list) {
        for (cSceneDepender3dRoot* child : list)
            child->SetScene(scene);
    };
    handDown(m_Nodes);
    handDown(GetLights());
    handDown(GetFlares());
    handDown(GetSpriteGroups());
}

void cParent::TellOfMove(c3dNode& node)
{
    node.m_ReadsParentWorld = false;
    if (node.IsWorldMatrixValid())
        node.OnTransformChanged();
}

void cParent::InvalidateChildren(std::span<c3dNode* const> readers, bool allRead)
{
    // A node whose world matrix is not valid was told of every move since it last computed one, and has nothing in
    // world space to drop: it is not visited again, nor is anything below it. A valid one has read this node's world
    // matrix since the last move, and is among the readers. In a battle most nodes of a moving ship have not, as most
    // are read only now and then, and a move reads neither them nor the list of nodes.
    for (c3dNode* node : allRead ? std::span<c3dNode* const>(m_Nodes.begin(), m_Nodes.end()) : readers)
        TellOfMove(*node);
#ifndef NDEBUG
    // The checked builds see that no node that the readers left out still holds what it made before the move.
    for (const c3dNode* node : m_Nodes)
        assert(IsToldOfTheLastMove(*node) && !node->m_ReadsParentWorld);
#endif
    if (!m_Fittings)
        return;

    const auto notify = [](const auto& list) {
        for (auto* child : list)
            child->OnTransformChanged();
    };

    notify(GetLights());
    notify(GetFlares());
    notify(GetSpriteGroups());
    notify(GetCameras());
    for (c3dRoot* child : m_Fittings->m_Others)
        child->InvalidateWorldMatrix();
}

void cParent::SetFlaresHidden(bool hidden)
{
    for (c3dNode* node : m_Nodes)
        node->SetFlaresHidden(hidden);
    for (cFlare* flare : GetFlares())
        flare->SetHidden(hidden);
}
