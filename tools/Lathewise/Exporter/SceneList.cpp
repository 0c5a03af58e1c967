#include "tools/Lathewise/Exporter/SceneList.h"

#include <algorithm>

namespace
{
constexpr std::string_view BIPED_PREFIX = "Bip01";
constexpr std::string_view CLOUD_PREFIX = "CLOUD_";

/// The longer names of the toes ("Bip01 L Toe01" and so on) begin with these too.
constexpr std::string_view UNWANTED_BIPED_PREFIXES[] = {"Bip01 Footsteps", "Bip01 L Toe0", "Bip01 R Toe0",
                                                        "Bip01 L Finger0", "Bip01 R Finger0"};

struct cObjectRule
{
    eSuperClass m_SuperClass;
    cClassId m_ClassId;
    eEntryKind m_Kind;
};

constexpr cObjectRule OBJECT_RULES[] = {
    {eSuperClass::Camera, CLASS_TARGET_CAMERA, eEntryKind::TargetCamera},
    {eSuperClass::Light, CLASS_OMNI_LIGHT, eEntryKind::OmniLight},
    {eSuperClass::Light, CLASS_TARGET_SPOT_LIGHT, eEntryKind::TargetSpotLight},
    {eSuperClass::Helper, CLASS_DUMMY_HELPER, eEntryKind::Dummy},
    {eSuperClass::Helper, CLASS_BONE_HELPER, eEntryKind::Bone},
    {eSuperClass::Helper, CLASS_POINT_HELPER, eEntryKind::Flare},
};

std::optional<eEntryKind> ClassifyBipedLink(std::string_view name)
{
    const auto beginsName = [name](std::string_view prefix) { return name.starts_with(prefix); };
    if (name.ends_with("Nub") || std::ranges::any_of(UNWANTED_BIPED_PREFIXES, beginsName))
        return std::nullopt;
    return eEntryKind::Bone;
}

std::optional<eEntryKind> ClassifyTarget(const cHostNode& looker)
{
    if (looker.m_Object->m_SuperClass == eSuperClass::Camera)
        return eEntryKind::CameraTarget;
    if (looker.m_Object->m_SuperClass == eSuperClass::Light)
        return eEntryKind::LightTarget;
    return std::nullopt;
}

std::optional<eEntryKind> ClassifyByObject(const cHostNode& node)
{
    for (const cObjectRule& rule : OBJECT_RULES)
    {
        if (rule.m_SuperClass != node.m_Object->m_SuperClass || rule.m_ClassId != node.m_Object->m_ClassId)
            continue;
        if (rule.m_Kind != eEntryKind::Flare || IsFlareName(node.m_Name))
            return rule.m_Kind;
    }
    return std::nullopt;
}

std::optional<eEntryKind> Classify(const cHostNode& node)
{
    const cHostObject& object = *node.m_Object;
    if (node.m_Name.starts_with(BIPED_PREFIX))
        return ClassifyBipedLink(node.m_Name);
    if (object.m_SuperClass == eSuperClass::Geometry && object.m_ClassId == CLASS_BONE_OBJECT)
        return eEntryKind::Bone;
    if (object.m_Mesh)
        return node.m_Material && node.m_Material->m_Name.starts_with(CLOUD_PREFIX) ? eEntryKind::Cloud
                                                                                    : eEntryKind::Mesh;
    if (node.m_TargetOf)
        return ClassifyTarget(*node.m_TargetOf);
    return ClassifyByObject(node);
}

/// The modifier nearest to the base object decides.
eMeshKind GetMeshKind(const cHostNode& node)
{
    eMeshKind kind = eMeshKind::Plain;
    for (const cHostModifier& modifier : node.m_Modifiers)
    {
        if (modifier.IsBoundSkin())
            kind = eMeshKind::Skinned;
        else if (modifier.IsMorpher())
            kind = eMeshKind::Morphed;
    }
    return kind;
}
} // namespace

cSceneList::cSceneList(const cHostScene& scene, bool selectedOnly)
{
    for (const auto& node : scene.m_Nodes)
    {
        if (selectedOnly && !node->m_Selected)
            continue;
        if (const auto kind = Classify(*node))
            m_Entries.push_back({node.get(), *kind, *kind == eEntryKind::Mesh ? GetMeshKind(*node) : eMeshKind::Plain});
    }
}
