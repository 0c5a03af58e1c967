#pragma once

#include "COMMON/Scene/Meshes/Base3dObject.h"

/// The definition of a skinned mesh, each of whose vertices names up to four bones and weighs them.
class cBaseSkined3dObject final : public cBase3dObject
{
    DECLARE_KIND(cBaseSkined3dObject, cBase3dObject);

    explicit cBaseSkined3dObject(CString name) : cBase3dObject(std::move(name)) {}

    std::unique_ptr<c3dRoot> CreateInstance() const override;

    /// To be called once the vertices are there.
    void CountUsedBones();

    /// One more than the highest bone that a vertex names.
    int GetUsedBoneCount() const { return m_UsedBoneCount; }

private:
    int m_UsedBoneCount = 0;
};
