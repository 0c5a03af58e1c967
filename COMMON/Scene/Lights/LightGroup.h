#pragma once

#include "COMMON/Datatypes/Array.h"
#include "COMMON/Datatypes/RefCounted.h"
#include "COMMON/Scene/Nodes/Roster.h"

#include <cstdint>

class c3dNode;
class cLight;

/// Some lights and the nodes that they shine on. Members join and leave by their own operations, and each holds a
/// reference to the group.
class cLightGroup : public cRefCounted
{
public:
    explicit cLightGroup(uint32_t key) : m_Key(key) {}

    uint32_t GetKey() const { return m_Key; }
    const tArray<cLight*>& GetLights() const { return m_Lights; }
    std::span<c3dNode* const> GetNodes() const { return m_Nodes.GetMembers(); }

private:
    friend class c3dNode;
    friend class cLight;

    uint32_t m_Key;
    tArray<cLight*> m_Lights;
    tRoster<c3dNode> m_Nodes;
};
