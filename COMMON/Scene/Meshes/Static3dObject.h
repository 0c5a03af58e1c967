#pragma once

#include "COMMON/Scene/Meshes/3dObject.h"

/// A mesh whose geometry is made once.
class cStatic3dObject final : public c3dObject
{
    DECLARE_KIND(cStatic3dObject, c3dObject);

    cStatic3dObject() = default;

    /// With an empty definition of its own, for the caller to fill.
    explicit cStatic3dObject(const CString& name);

    std::unique_ptr<c3dRoot> Clone() const override { return CloneAs<cStatic3dObject>(); }
};

class cBaseStatic3dObject final : public cBase3dObject
{
    DECLARE_KIND(cBaseStatic3dObject, cBase3dObject);

    explicit cBaseStatic3dObject(CString name) : cBase3dObject(std::move(name)) {}

    std::unique_ptr<c3dRoot> CreateInstance() const override { return std::make_unique<cStatic3dObject>(); }
};
