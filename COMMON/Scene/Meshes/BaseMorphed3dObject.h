#pragma once

#include "COMMON/Scene/Meshes/Base3dObject.h"

/// The definition of a morphed mesh: a base shape, which alone counts for bounds and rays, and named targets, whose
/// vertices are differences from it. Targets are numbered from 1; asking for the buffer of one makes it.
class cBaseMorphed3dObject final : public cBase3dObject
{
    DECLARE_KIND(cBaseMorphed3dObject, cBase3dObject);

    struct cMorphTarget
    {
        CString m_Name;
        std::unique_ptr<cVertexBuffer> m_Buffer = std::make_unique<cVertexBuffer>();
    };

    explicit cBaseMorphed3dObject(CString name) : cBase3dObject(std::move(name)) {}

    std::unique_ptr<c3dRoot> CreateInstance() const override;

    /// Number 0 is the base shape.
    cVertexBuffer& GetVertexBuffer(int number = 0) override;
    void SetVertexBuffer(std::unique_ptr<cVertexBuffer> buffer, int number) override;

    void AddMorphTarget(int number, CString name);
    int GetTargetCount() const { return m_Targets.GetCount(); }

    /// Null if there is no such target.
    const cMorphTarget* GetTarget(int number) const;

private:
    cMorphTarget& GrowTargets(int number);

    tArray<cMorphTarget> m_Targets;
};
