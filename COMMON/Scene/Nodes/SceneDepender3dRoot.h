#pragma once

#include "COMMON/Scene/Nodes/3dRoot.h"
#include "COMMON/Scene/Nodes/Roster.h"

class cScene;

/// An object that is shown in at most one scene. The scene does not own it: when the scene goes, it is left without.
class cSceneDepender3dRoot : public c3dRoot
{
    DECLARE_KIND(cSceneDepender3dRoot, c3dRoot);

    ~cSceneDepender3dRoot() override;

    cScene* GetScene() const { return m_Scene; }

    /// Everything below a node follows it. The scene files models, lights, flares and sprite groups in their lists,
    /// and models in its quad tree.
    void SetScene(cScene* scene);

protected:
    void CopyTo(cSceneDepender3dRoot& other) const;

    /// The scene's lists are by kind, so the destructor of each listed kind, cModel among them, calls this.
    void ReleaseScene() { SetScene(nullptr); }

    virtual void OnSceneChanged() {}

private:
    cScene* m_Scene = nullptr;
    cRosterSlot m_SceneSlot;
};
