#pragma once

#include "tools/Lathewise/HostApi/HostTypes.h"

#include <string>
#include <vector>

struct cHostNode;

struct cBoneWeight
{
    int m_Bone = 0; ///< Index into the skin's bones.
    float m_Weight = 0.0f;

    bool operator==(const cBoneWeight&) const = default;
};

struct cHostSkinBone
{
    const cHostNode* m_Node = nullptr;
    mat4x4 m_InitialTransform = IdentityMat4x4; ///< The bone's world transform when the skin was bound.
};

/// How the vertices of one node follow bones.
struct cHostSkin
{
    std::vector<cHostSkinBone> m_Bones{};
    mat4x4 m_InitialTransform = IdentityMat4x4;       ///< The object's world transform when the skin was bound.
    std::vector<std::vector<cBoneWeight>> m_Points{}; ///< One list for each mesh vertex, or none at all.
};

struct cHostMorphChannel
{
    std::string m_Name{};
    std::vector<Point3> m_Points{}; ///< One for each mesh vertex; none in an unused channel.
};

/// One entry of an object's modifier stack. Its class says which of the other members counts.
struct cHostModifier
{
    cClassId m_ClassId{};
    cHostSkin m_Skin{};
    std::vector<cHostMorphChannel> m_MorphChannels{};

    bool IsBoundSkin() const { return m_ClassId == CLASS_SKIN_MODIFIER && !m_Skin.m_Points.empty(); }
    bool IsMorpher() const { return m_ClassId == CLASS_MORPHER_MODIFIER; }
};
