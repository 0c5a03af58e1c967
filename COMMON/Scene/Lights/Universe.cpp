#include "COMMON/Scene/Lights/Universe.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Scene/Lights/Light.h"
#include "COMMON/Scene/Nodes/3dNode.h"

cLightGroup* cUniverse::FindGroup(uint32_t key) const
{
    const auto group = std::ranges::find(m_Groups, key, &cLightGroup::GetKey);
    return group == m_Groups.end() ? nullptr : group->Get();
}

cLightGroup& cUniverse::AddGroup(uint32_t key)
{
    return *m_Groups.Add(MakeRef<cLightGroup>(key));
}

cLightGroup& cUniverse::GetOrAddGroup(uint32_t key)
{
    cLightGroup* group = FindGroup(key);
    return group ? *group : AddGroup(key);
}

const cLightGroup& cUniverse::RequireGroup(uint32_t key) const
{
    const cLightGroup* group = FindGroup(key);
    if (!group)
        throw cException("Nincs ilyen LightGroup");
    return *group;
}

void cUniverse::AddLight(cLight& light, uint32_t key)
{
    light.JoinGroup(key);
}

void cUniverse::RemoveLight(cLight& light, uint32_t key)
{
    light.LeaveGroup(key);
}

void cUniverse::AddNode(c3dNode& node, uint32_t key)
{
    node.JoinLightGroup(&GetOrAddGroup(key));
}

void cUniverse::RemoveNode(c3dNode& node, uint32_t key)
{
    const cLightGroup* group = FindGroup(key);
    if (!group)
        return;
    if (node.GetLightGroup() == group)
        node.JoinLightGroup(nullptr);
    if (group->GetLights().IsEmpty() && group->GetNodes().empty())
        m_Groups.Remove(group, false);
}
