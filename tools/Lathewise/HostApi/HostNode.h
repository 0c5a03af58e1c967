#pragma once

#include "tools/Lathewise/HostApi/HostMaterial.h"
#include "tools/Lathewise/HostApi/HostModifier.h"
#include "tools/Lathewise/HostApi/HostObject.h"

/// A node of the host's scene: an object with a place in the hierarchy.
struct cHostNode
{
    std::string m_Name{};
    bool m_Selected = false;
    const cHostNode* m_Parent = nullptr;   ///< Null for a child of the scene's root.
    const cHostNode* m_TargetOf = nullptr; ///< The camera or light that looks at this node.
    uint32_t m_WireColour = 0x00FFFFFF;    ///< 0x00BBGGRR.

    std::shared_ptr<const cHostObject> m_Object = std::make_shared<cHostObject>(); ///< Never null.
    cPlacement m_ObjectOffset{};                                                   ///< Of the object within the node.
    std::vector<cHostModifier> m_Modifiers{};                                      ///< The top of the stack first.
    std::shared_ptr<const cHostMaterial> m_Material{};

    std::shared_ptr<const cHostController> m_TransformController{}; ///< Gives the transform relative to the parent.
    std::shared_ptr<const cHostController> m_VisibilityController{};

    /// From the node's space to the world.
    mat4x4 GetTransform(HostTime time) const;

    /// From the object's space to the world: the offset, then the node's transform.
    mat4x4 GetObjectTransform(HostTime time) const;
};

/// Whether a point helper of this name stands for a lens flare: it begins with "FLARE_", in either case.
bool IsFlareName(std::string_view name);
