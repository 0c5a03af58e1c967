#pragma once

#include "COMMON/Scene/Meshes/3dObject.h"
#include "COMMON/Scene/Meshes/BaseSkined3dObject.h"

struct cPaletteBone;

/// A mesh that follows the bone palette of the dynamic model that it hangs in. For a bone that is not there, the
/// object's own world matrix stands in.
class cSkined3dObject final : public c3dObject
{
    DECLARE_KIND(cSkined3dObject, c3dObject);

    cSkined3dObject() = default;

    /// With an empty definition of its own, for the caller to fill.
    explicit cSkined3dObject(const CString& name);

    std::unique_ptr<c3dRoot> Clone() const override { return CloneAs<cSkined3dObject>(); }
    cBaseSkined3dObject* GetBase() const { return static_cast<cBaseSkined3dObject*>(c3dObject::GetBase()); }

    /// Only what hangs below counts: the mesh itself is wherever its bones are.
    bool AccumulateBounds(const mat4x4& space, box3& bounds) override
    {
        return c3dNode::AccumulateBounds(space, bounds);
    }

    int GetBoneCount() override;
    mat4x4 GetBoneMatrix(int index) override;

    void BeginDraw(cScene& scene, const cRenderPassObj& pass) override;
    void EndDraw() override;

private:
    std::span<const cPaletteBone> GetPalette() const;
};
