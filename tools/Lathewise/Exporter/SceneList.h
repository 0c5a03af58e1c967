#pragma once

#include "tools/Lathewise/HostApi/HostScene.h"

#include <span>

enum class eEntryKind
{
    Mesh,
    TargetCamera,
    OmniLight,
    TargetSpotLight,
    Dummy,
    CameraTarget,
    LightTarget,
    Bone,
    Flare,
    Cloud,
};

enum class eMeshKind
{
    Plain,
    Morphed,
    Skinned,
};

/// A node that belongs to the model, and what it is there.
struct cSceneEntry
{
    const cHostNode* m_Node = nullptr;
    eEntryKind m_Kind = eEntryKind::Dummy;
    eMeshKind m_MeshKind = eMeshKind::Plain;
};

/// The nodes of a scene that the exporter has a use for, in the host's order.
class cSceneList
{
public:
    cSceneList(const cHostScene& scene, bool selectedOnly);

    std::span<const cSceneEntry> GetEntries() const { return m_Entries; }

private:
    std::vector<cSceneEntry> m_Entries;
};
