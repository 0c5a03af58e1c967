#include "COMMON/Scene/Meshes/Dynamic3dObject.h"

std::unique_ptr<c3dRoot> cBaseDynamic3dObject::CreateInstance() const
{
    return std::make_unique<cDynamic3dObject>();
}

void cBaseDynamic3dObject::CreateDynamicBuffers(uint32_t fvf, uint32_t vertexCount, uint32_t indexCount)
{
    constexpr uint32_t STORAGE = STORAGE_SYSTEM | STORAGE_DEVICE;
    GetVertexBuffer().Create(STORAGE, USAGE_STREAMED, ePool::Default, fvf, vertexCount);
    GetIndexBuffer().Create(STORAGE, USAGE_STREAMED, ePool::Default, eIndexFormat::Index16, indexCount);
}

cDynamic3dObject::cDynamic3dObject(const CString& name)
{
    CreateOwnBase(MakeRef<cBaseDynamic3dObject>(name));
}

void cDynamic3dObject::OnShapeChanged()
{
    InvalidateHull();
    OnInnerNodeChanged();
}
