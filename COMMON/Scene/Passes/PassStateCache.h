#pragma once

#include "COMMON/Math/Mat4x4.h"

#include <optional>

class cBase3dObject;
class cMaterialPass;
class cModel;

/// What the passes drawn so far have left on the device, so that the next need not send it again. Each frame of a
/// scene starts with a new one.
struct cPassStateCache
{
    const cBase3dObject* m_Mesh = nullptr;
    const cMaterialPass* m_MaterialPass = nullptr; ///< Only if it was applied without an object.
    const cModel* m_Owner = nullptr;               ///< Whose ambient colour is set.
    std::optional<mat4x4> m_View;
    std::optional<mat4x4> m_Projection;
};
