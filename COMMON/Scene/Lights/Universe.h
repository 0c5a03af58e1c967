#pragma once

#include "COMMON/Datatypes/Ref.h"
#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Scene/Lights/LightGroup.h"

/// The register of light groups, which all scenes share.
class cUniverse : public tSingleton<cUniverse>
{
public:
    /// The group in which every light and every node starts.
    static constexpr uint32_t DEFAULT_GROUP = 0;

    cUniverse() { AddGroup(DEFAULT_GROUP); }

    cLightGroup* FindGroup(uint32_t key) const;
    cLightGroup& GetOrAddGroup(uint32_t key);

    void AddLight(cLight& light, uint32_t key);
    void RemoveLight(cLight& light, uint32_t key);

    /// A node is in one group at a time, and these leave the nodes below it where they are. RemoveNode also drops a
    /// group that it leaves with no members.
    void AddNode(c3dNode& node, uint32_t key);
    void RemoveNode(c3dNode& node, uint32_t key);

    /// Both throw if there is no such group.
    const tArray<cLight*>& GetLights(uint32_t key) const { return RequireGroup(key).GetLights(); }
    std::span<c3dNode* const> GetNodes(uint32_t key) const { return RequireGroup(key).GetNodes(); }

private:
    cLightGroup& AddGroup(uint32_t key);
    const cLightGroup& RequireGroup(uint32_t key) const;

    tArray<tRef<cLightGroup>> m_Groups;
};
