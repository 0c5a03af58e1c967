#pragma once

#include "COMMON/Scene/Meshes/3dObject.h"

class cBaseDynamic3dObject final : public cBase3dObject
{
    DECLARE_KIND(cBaseDynamic3dObject, cBase3dObject);

    explicit cBaseDynamic3dObject(CString name) : cBase3dObject(std::move(name)) {}

    std::unique_ptr<c3dRoot> CreateInstance() const override;

    /// Makes streamed buffers, with 16-bit indices.
    void CreateDynamicBuffers(uint32_t fvf, uint32_t vertexCount, uint32_t indexCount);
};

/// A mesh whose owner may rewrite it for every frame: it locks and fills the definition's buffers, replaces the
/// sections, calls the definition's SetBounds, and then OnShapeChanged.
class cDynamic3dObject final : public c3dObject
{
    DECLARE_KIND(cDynamic3dObject, c3dObject);

    cDynamic3dObject() = default;

    /// With an empty definition of its own.
    explicit cDynamic3dObject(const CString& name);

    std::unique_ptr<c3dRoot> Clone() const override { return CloneAs<cDynamic3dObject>(); }
    cBaseDynamic3dObject* GetBase() const { return static_cast<cBaseDynamic3dObject*>(c3dObject::GetBase()); }

    /// Makes its hull, and the bounds of its model, follow the definition's.
    void OnShapeChanged();
};
