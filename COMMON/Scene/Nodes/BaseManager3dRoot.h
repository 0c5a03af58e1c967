#pragma once

#include "COMMON/Datatypes/Array.h"
#include "COMMON/Datatypes/Ref.h"
#include "COMMON/Scene/Nodes/Base3dRoot.h"

class cBase3dNode;
class cBaseCamera;
class cBaseFlare;
class cBaseLight;
class cBaseSpriteGroup;

/// A definition that contains others, which join it by cBase3dRoot::Attach. The order of each list is that of the
/// children in every instance.
class cBaseManager3dRoot : public cBase3dRoot
{
    DECLARE_KIND(cBaseManager3dRoot, cBase3dRoot);

    explicit cBaseManager3dRoot(CString name = {});
    ~cBaseManager3dRoot() override;

    /// Sprite groups are nodes too, but are only in their own list.
    const tArray<tRef<cBase3dNode>>& GetNodes() const { return m_Nodes; }
    const tArray<tRef<cBaseLight>>& GetLights() const { return m_Lights; }
    const tArray<tRef<cBaseFlare>>& GetFlares() const { return m_Flares; }
    const tArray<tRef<cBaseSpriteGroup>>& GetSpriteGroups() const { return m_SpriteGroups; }
    const tArray<tRef<cBaseCamera>>& GetCameras() const { return m_Cameras; }

    /// The elements of all five lists, in the order of their getters.
    std::vector<cBase3dRoot*> GetElements() const;

    /// While it is false, instances pass no frames on to their children.
    bool m_AnimatedBelow = true;

private:
    friend class cBase3dRoot;

    void AddElement(cBase3dRoot& element);
    void RemoveElement(cBase3dRoot& element);
    template <class Operation> bool WithListOf(cBase3dRoot& element, Operation operation);

    tArray<tRef<cBase3dNode>> m_Nodes;
    tArray<tRef<cBaseLight>> m_Lights;
    tArray<tRef<cBaseFlare>> m_Flares;
    tArray<tRef<cBaseSpriteGroup>> m_SpriteGroups;
    tArray<tRef<cBaseCamera>> m_Cameras;
};
