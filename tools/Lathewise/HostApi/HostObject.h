#pragma once

#include "tools/Lathewise/HostApi/HostController.h"
#include "tools/Lathewise/HostApi/HostMesh.h"

#include <memory>
#include <optional>

struct cHostLight
{
    Point3 m_Colour{1.0f, 1.0f, 1.0f};
    float m_Intensity = 1.0f;
    float m_AttenuationStart = 0.0f;
    float m_AttenuationEnd = 0.0f;
    bool m_AffectsDiffuse = true;
    bool m_AffectsSpecular = true;
    std::shared_ptr<const cHostController> m_ColourController{};
};

/// What a node shows, evaluated at the scene's current time. Nodes that are instances share one.
struct cHostObject
{
    eSuperClass m_SuperClass = eSuperClass::Helper;
    cClassId m_ClassId = CLASS_DUMMY_HELPER;
    std::shared_ptr<const cHostMesh> m_Mesh{}; ///< Null unless the object can be turned into triangles.
    std::optional<float> m_FirstParameter{};   ///< Of a point helper, its size.
    cHostLight m_Light{};                      ///< Counts only in a light.
};
