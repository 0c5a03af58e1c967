#pragma once

#include "COMMON/Graphics/Shared/Base.h"
#include "COMMON/Math/Mat4x4.h"

#include <memory>

class c3dRoot;
class cBaseManager3dRoot;

/// The root of the definitions that live 3D objects are made from. Make one with MakeRef: its container and each of
/// its instances hold a reference.
class cBase3dRoot : public cBase
{
    DECLARE_KIND(cBase3dRoot, cBase);

    using cBase::cBase;
    cBase3dRoot(const cBase3dRoot&) = delete;
    cBase3dRoot& operator=(const cBase3dRoot&) = delete;

    /// A default-constructed object of the matching live class, for CreateFromBase. This version throws.
    virtual std::unique_ptr<c3dRoot> CreateInstance() const;

    /// Moves the definition into a container, which it is then placed relative to, or with null out of its present
    /// one. Throws, and changes nothing, for a kind that containers do not hold.
    void Attach(cBaseManager3dRoot* container);

    /// Null once the container is gone.
    cBaseManager3dRoot* GetParent() const { return m_Parent; }

    /// Both are computed on every call.
    virtual mat4x4 GetLocalMatrix() const { return IdentityMat4x4; }
    mat4x4 GetWorldMatrix() const;

private:
    friend class cBaseManager3dRoot;

    cBaseManager3dRoot* m_Parent = nullptr;
};
