#include "COMMON/Scene/Nodes/SceneDepender3dRoot.h"

#include "COMMON/Scene/Scene.h"

cSceneDepender3dRoot::~cSceneDepender3dRoot()
{
    ReleaseScene();
}

void cSceneDepender3dRoot::SetScene(cScene* scene)
{
    if (scene == m_Scene)
        return;
    if (m_Scene)
        m_Scene->Unregister(*this, m_SceneSlot);
    m_Scene = scene;
    if (m_Scene)
        m_Scene->Register(*this, m_SceneSlot);
    OnSceneChanged();
}

void cSceneDepender3dRoot::CopyTo(cSceneDepender3dRoot& other) const
{
    c3dRoot::CopyTo(other);
    other.SetScene(m_Scene);
}
