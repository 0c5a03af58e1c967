#include "tests/game/Effects/Support/TestOwner.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Platform/Gpu/Vertices.h"
#include "COMMON/Scene/Meshes/Dynamic3dObject.h"
#include "COMMON/Scene/Models/Dummy.h"
#include "game/Effects/EffectSystem.h"

#include <numeric>

namespace Testing
{
cTestOwner::cTestOwner(cScene* scene)
{
    ReplaceModel();
    m_Model->SetScene(scene);
}

cTestOwner::~cTestOwner()
{
    m_Events.Fire(EVENT_DESTROYED);
}

void cTestOwner::ReplaceModel()
{
    cScene* scene = m_Model ? m_Model->GetScene() : nullptr;
    m_Model = std::make_unique<cDynamicModel>("OWNER");
    m_Model->SetScene(scene);
    m_Effects.SetModel(m_Model.get());
}

c3dNode& cTestOwner::AddDummy(const CString& name, const tVec3<float>& position)
{
    cDummy& dummy = m_Model->AddElement(std::make_unique<cDummy>());
    dummy.CreateOwnBase(MakeRef<cBaseDummy>(StringToUpper(name)));
    dummy.SetPosition(position);
    dummy.SetScene(m_Model->GetScene());
    return dummy;
}

c3dObject& cTestOwner::AddMesh(const CString& name, const std::vector<tVec3<float>>& corners)
{
    std::vector<cColorVertex> vertices;
    for (const tVec3<float>& corner : corners)
        vertices.push_back({corner, 0xFF404040});
    std::vector<uint16_t> indices(corners.size());
    std::iota(indices.begin(), indices.end(), uint16_t{0});

    auto& object = m_Model->AddElement(std::make_unique<cDynamic3dObject>(StringToUpper(name)));
    cBaseDynamic3dObject& mesh = *object.GetBase();
    const auto count = static_cast<uint32_t>(corners.size());
    mesh.CreateDynamicBuffers(cColorVertex::FVF, count, count);
    mesh.GetVertexBuffer().Fill(std::as_bytes(std::span(vertices)));
    mesh.GetIndexBuffer().Fill(std::as_bytes(std::span(indices)));
    mesh.m_Sections = {{.m_VertexCount = count, .m_TriangleCount = count / 3}};
    mesh.ComputeBounds();
    object.OnShapeChanged();
    object.SetScene(m_Model->GetScene());
    return object;
}

std::optional<tVec3<float>> cTestOwner::IntersectRay(const line3& ray)
{
    const tVec3<float> center = m_Model->GetWorldPosition();
    const float toNearest = Dot(center - ray.point, ray.direction);
    const float halfChordSq = m_Radius * m_Radius - ray.DistanceSqToPoint(center);
    if (toNearest <= 0 || halfChordSq < 0)
        return std::nullopt;
    return ray.PointAt(toNearest - std::sqrt(halfChordSq));
}

cTestWorld::cTestWorld(cScene* scene, cCamera* camera) : m_Scene(scene), m_Camera(camera)
{
    cEffectSystem::Get().m_World = this;
}

cTestWorld::~cTestWorld()
{
    cEffectSystem::Get().m_World = nullptr;
}

cEffectTarget* cTestWorld::FindLiveEntity(const CString& name)
{
    const auto found = m_Entities.find(name.Str());
    return found == m_Entities.end() ? nullptr : found->second;
}
} // namespace Testing
