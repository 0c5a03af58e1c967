#include "game/Effects/Kinds/Fields/MeshSubEffect.h"

#include "COMMON/Scene/Meshes/Dynamic3dObject.h"

void cMeshSubEffect::CreateMesh(const cMeshPlan& plan, int pieceCapacity, const cMaterial& material)
{
    m_Plan = plan;
    m_PieceCapacity = std::clamp(pieceCapacity, 1, MAX_EFFECT_VERTICES / plan.m_PieceVertexCount);

    SetModel(std::make_unique<cDynamicModel>(plan.m_ModelName));
    GetModel().m_Materials.Add(MakeRef<cMaterial>(material));
    m_Mesh = &GetModel().AddElement(std::make_unique<cDynamic3dObject>(plan.m_MeshName));
    m_Mesh->GetBase()->CreateDynamicBuffers(cTexturedVertex::FVF, m_PieceCapacity * plan.m_PieceVertexCount,
                                            m_PieceCapacity * static_cast<uint32_t>(plan.m_PieceIndices.size()));
    WriteIndices();
}

void cMeshSubEffect::WriteIndices()
{
    cIndexBuffer& buffer = m_Mesh->GetBase()->GetIndexBuffer();
    auto next = buffer.LockAs<uint16_t>(buffer.GetCount()).begin();
    for (int piece = 0; piece < m_PieceCapacity; ++piece)
        for (const int index : m_Plan.m_PieceIndices)
            *next++ = static_cast<uint16_t>(piece * m_Plan.m_PieceVertexCount + index);
    buffer.Unlock();
}

std::span<cTexturedVertex> cMeshSubEffect::LockPieces(int count)
{
    return m_Mesh->GetBase()->GetVertexBuffer().LockAs<cTexturedVertex>(count * m_Plan.m_PieceVertexCount);
}

void cMeshSubEffect::ShowPieces(int count, const tVec3<float>& origin, float halfSize)
{
    cBaseDynamic3dObject& shape = *m_Mesh->GetBase();
    shape.GetVertexBuffer().Unlock();
    shape.m_Sections.RemoveAll();
    if (count > 0)
        shape.m_Sections.Add({.m_Material = 0,
                              .m_VertexCount = static_cast<uint32_t>(count * m_Plan.m_PieceVertexCount),
                              .m_TriangleCount = static_cast<uint32_t>(count * m_Plan.m_PieceIndices.size() / 3)});
    shape.SetBounds({Vec3One * -halfSize, Vec3One * halfSize});
    m_Mesh->OnShapeChanged();

    GetModel().SetHidden(false);
    GetModel().SetPosition(origin);
    JoinOwnersScene();
}
