#include "COMMON/Scene/Meshes/BaseSkined3dObject.h"

#include "COMMON/Platform/Gpu/VertexLayout.h"
#include "COMMON/Scene/Meshes/Skined3dObject.h"

std::unique_ptr<c3dRoot> cBaseSkined3dObject::CreateInstance() const
{
    return std::make_unique<cSkined3dObject>();
}

void cBaseSkined3dObject::CountUsedBones()
{
    m_UsedBoneCount = 0;
    const cVertexBuffer& buffer = GetVertexBuffer();
    const cVertexElement bones = cVertexLayout::FromFvf(buffer.GetFVF())[eVertexRegister::BlendIndices];
    if (!bones.m_Present)
        return;

    const std::span<const std::byte> vertices = buffer.GetSystemCopy();
    for (size_t start = 0; start < vertices.size(); start += buffer.GetStride())
    {
        for (const std::byte bone : vertices.subspan(start + bones.m_Offset, VertexTypeSize(bones.m_Type)))
            m_UsedBoneCount = std::max(m_UsedBoneCount, std::to_integer<int>(bone) + 1);
    }
}
