#pragma once

#include "COMMON/Datatypes/Array.h"

#include <memory>
#include <span>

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
    const tArray<cLight*>& GetLights() const { return GetFittings().m_Lights; }
    const tArray<cCamera*>& GetCameras() const { return GetFittings().m_Cameras; }
    const tArray<cFlare*>& GetFlares() const { return GetFittings().m_Flares; }
    const tArray<cSpriteGroup*>& GetSpriteGroups() const { return GetFittings().m_SpriteGroups; }

    /// For every flare at any depth below.
    void SetFlaresHidden(bool hidden);

protected:
    cParent() = default;
    ~cParent() = default;

    void ReserveNodes(int count) { m_Nodes.SetCapacity(std::max(count, m_Nodes.GetCapacity())); }
    void PropagateScene(cScene* scene);
    /// Tells the nodes below that this node has moved, and everything else below. Of the nodes it tells only those that
    /// have read its world matrix since its last move, unless more read than it could note.
    void InvalidateChildren(std::span<c3dNode* const> readers, bool allRead);

    /// Leaves them all without a parent.
    void ReleaseChildren();

private:
    friend class c3dRoot;

    /// Most nodes have none of these, and are the smaller for keeping them apart.
    struct cFittings
    {
        tArray<cLight*> m_Lights;
        tArray<cCamera*> m_Cameras;
        tArray<cFlare*> m_Flares;
        tArray<cSpriteGroup*> m_SpriteGroups;
        tArray<c3dRoot*> m_Others; ///< Of no kind above, and no nodes.
    };

    static const cFittings NO_FITTINGS;

    const cFittings& GetFittings() const { return m_Fittings ? *m_Fittings : NO_FITTINGS; }
    void AddChild(c3dRoot& child);
    void RemoveChild(c3dRoot& child);
    template <class Operation> void WithListOf(c3dRoot& child, Operation operation);

    static void TellOfMove(c3dNode& node);

    tArray<c3dNode*> m_Nodes;
    std::unique_ptr<cFittings> m_Fittings; ///< Made for the first of them.
};
