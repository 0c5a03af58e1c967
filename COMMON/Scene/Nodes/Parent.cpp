#include "COMMON/Scene/Nodes/Parent.h"

#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Flares/Flare.h"
#include "COMMON/Scene/Lights/Light.h"
#include "COMMON/Scene/Sprites/SpriteGroup.h"

template <class Operation> void cParent::WithListOf(c3dRoot& child, Operation operation)
{
    const auto tryList = [&]<class T>(tArray<T*>& list) {
        T* const typed = KindCast<T>(&child);
        if (typed)
            operation(list, typed);
        return typed != nullptr;
    };
    if (!(tryList(m_SpriteGroups) || tryList(m_Nodes) || tryList(m_Lights) || tryList(m_Cameras) || tryList(m_Flares)))
        operation(m_Others, &child);
}

void cParent::AddChild(c3dRoot& child)
{
    WithListOf(child, [](auto& list, auto* typed) { list.Add(typed); });
}

void cParent::RemoveChild(c3dRoot& child)
{
    WithListOf(child, [](auto& list, auto* typed) { list.Remove(typed, false); });
}

void cParent::ReleaseChildren()
{
    const auto release = [](auto& list) {
        while (!list.IsEmpty())
            list[0]->SetParent(nullptr);
    };
    release(m_Nodes);
    release(m_Lights);
    release(m_Cameras);
    release(m_Flares);
    release(m_SpriteGroups);
    release(m_Others);
}

void cParent::PropagateScene(cScene* scene)
{
    const auto handDown = [scene](const auto& list) {
        for (cSceneDepender3dRoot* child : list)
            child->SetScene(scene);
    };
    handDown(m_Nodes);
    handDown(m_Lights);
    handDown(m_Flares);
    handDown(m_SpriteGroups);
}

void cParent::InvalidateChildren()
{
    const auto notify = [](const auto& list) {
        for (auto* child : list)
            child->OnTransformChanged();
    };
    notify(m_Nodes);
    notify(m_Lights);
    notify(m_Flares);
    notify(m_SpriteGroups);
    notify(m_Cameras);
    for (c3dRoot* child : m_Others)
        child->InvalidateWorldMatrix();
}

void cParent::SetFlaresHidden(bool hidden)
{
    for (c3dNode* node : m_Nodes)
        node->SetFlaresHidden(hidden);
    for (cFlare* flare : m_Flares)
        flare->SetHidden(hidden);
}
