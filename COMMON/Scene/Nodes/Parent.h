#pragma once

#include "COMMON/Datatypes/Array.h"

class c3dNode;
class c3dRoot;
class cCamera;
class cFlare;
class cLight;
class cScene;
class cSpriteGroup;

/// What hangs under a node, by kind, whether the node owns it or not. Children stand in the order in which they came,
/// except that the last takes the place of one that leaves.
class cParent
{
public:
    /// Sprite groups are nodes too, but are only in their own list.
    const tArray<c3dNode*>& GetNodes() const { return m_Nodes; }
    const tArray<cLight*>& GetLights() const { return m_Lights; }
    const tArray<cCamera*>& GetCameras() const { return m_Cameras; }
    const tArray<cFlare*>& GetFlares() const { return m_Flares; }
    const tArray<cSpriteGroup*>& GetSpriteGroups() const { return m_SpriteGroups; }

    /// For every flare at any depth below.
    void SetFlaresHidden(bool hidden);

protected:
    cParent() = default;
    ~cParent() = default;

    void PropagateScene(cScene* scene);
    void InvalidateChildren();

    /// Leaves them all without a parent.
    void ReleaseChildren();

private:
    friend class c3dRoot;

    void AddChild(c3dRoot& child);
    void RemoveChild(c3dRoot& child);
    template <class Operation> void WithListOf(c3dRoot& child, Operation operation);

    tArray<c3dNode*> m_Nodes;
    tArray<cLight*> m_Lights;
    tArray<cCamera*> m_Cameras;
    tArray<cFlare*> m_Flares;
    tArray<cSpriteGroup*> m_SpriteGroups;
    tArray<c3dRoot*> m_Others; ///< Of no kind above.
};
