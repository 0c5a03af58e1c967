#include "COMMON/Scene/Models/Model.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Graphics/Materials/BuiltInPasses.h"
#include "COMMON/Scene/Areas/DebugHulls.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Flares/Flare.h"
#include "COMMON/Scene/Meshes/Morphed3dObject.h"
#include "COMMON/Scene/Meshes/ScreenPicking.h"
#include "COMMON/Scene/Models/AnimationImport.h"
#include "COMMON/Scene/Models/ModelServer.h"
#include "COMMON/Scene/Scene.h"

namespace
{
tArray<tRef<cMaterial>> CopyMaterials(const tArray<tRef<cMaterial>>& materials)
{
    tArray<tRef<cMaterial>> copies(materials.GetCount());
    for (const tRef<cMaterial>& material : materials)
        copies.Add(material ? MakeRef<cMaterial>(*material) : nullptr);
    return copies;
}
} // namespace

cModel::~cModel()
{
    ReleaseScene();
    --m_LiveModelCount;
}

void cModel::ApplyBase(cBase3dRoot& base)
{
    c3dNode::ApplyBase(base);
    m_Materials = CopyMaterials(static_cast<cBaseModel&>(base).m_Materials);
}

void cModel::CopyTo(cModel& other) const
{
    c3dNode::CopyTo(other);
    other.m_Materials = CopyMaterials(m_Materials);
    other.m_MarkerEnabled = m_MarkerEnabled;
    other.m_MarkerPoint = m_MarkerPoint;
    other.m_Marker.SetVisible(IsMarkerVisible());
}

void cModel::SetPosition(const tVec3<float>& position)
{
    if (position != GetPosition())
        c3dNode::SetPosition(position);
}

void cModel::SetRotation(const quat& rotation)
{
    if (rotation != GetRotation())
        c3dNode::SetRotation(rotation);
}

void cModel::SetScale(const tVec3<float>& scale)
{
    if (scale != GetScale())
        c3dNode::SetScale(scale);
}

void cModel::OnTransformChanged()
{
    c3dNode::OnTransformChanged();
    MarkHullStale();
}

void cModel::ComputeBounds()
{
    box3 bounds = box3::Empty();
    SetBounds(AccumulateChildBounds(IdentityMat4x4, bounds) ? bounds : cBaseModel::TINY_BOUNDS);
}

void cModel::SetBoundsLocked(bool locked)
{
    m_BoundsLocked = locked;

    // Left for later, locked bounds would depend on who asks first, and the renderer may be the one.
    if (locked)
        GetBounds();
    else
        ApplyRequestedBoundsRefresh();
}

void cModel::ApplyRequestedBoundsRefresh()
{
    if (!std::exchange(m_ChangedWhileLocked, false))
        return;
    MarkBoundsStale();
    GetBounds();
}

void cModel::OnInnerNodeChanged()
{
    if (m_BoundsLocked)
        m_ChangedWhileLocked = true;
    else
        MarkBoundsStale();
}

void cModel::MarkBoundsStale()
{
    InvalidateBounds();
    MarkHullStale();
}

void cModel::MarkHullStale()
{
    InvalidateHull();
    if (GetScene())
        GetScene()->MoveInQuadTree(*this);
}

void cModel::SetFrame(int animation, float time, float)
{
    SetChildFrames(animation, time);
}

void cModel::PlayAnimation(std::string_view name, float time)
{
    if (const cBaseModel* base = GetBaseModel())
        SetFrame(base->FindAnimationIndex(name), time);
}

void cModel::BlendAnimations(std::string_view nameA, float timeA, std::string_view nameB, float timeB, float blend)
{
    if (const cBaseModel* base = GetBaseModel())
        SetChildFrameBlends(base->FindAnimationIndex(nameA), timeA, base->FindAnimationIndex(nameB), timeB, blend);
}

void cModel::AddAnimation(const CString& fileName, const CString& sectionName)
{
    ImportAnimation(*this, GetModelServer().GetModel(fileName), sectionName);
}

void cModel::SetMorphWeight(int target, float weight)
{
    for (c3dNode* node : GetNodes())
    {
        if (cMorphed3dObject* mesh = KindCast<cMorphed3dObject>(node))
            mesh->SetWeight(target, weight);
    }
}

void cModel::WriteState(cByteWriter& writer) const
{
    writer.Write(IsHidden());
    writer.Write(GetPosition());
    writer.Write(GetRotation());
    writer.Write(GetScale());
}

void cModel::ReadState(cByteReader& reader)
{
    SetHidden(reader.Read<bool>());
    SetPosition(reader.Read<tVec3<float>>());
    SetRotation(reader.Read<quat>());
    SetScale(reader.Read<tVec3<float>>());
}

void cModel::Draw(cCamera& camera, eVisibility parentVisibility)
{
    MarkDrawn();
    if (IsHidden())
        return;

    m_Visibility = parentVisibility == eVisibility::Partly && CanBeCulled() ? Classify(camera) : eVisibility::Inside;
    if (m_Visibility == eVisibility::Outside)
        return;

    QueueOcclusionMarker(camera);
    QueueDebugHulls();
    RenderContents(camera, m_Visibility);
}

void cModel::DrawBounds(cCamera& camera, eVisibility parentVisibility)
{
    MarkDrawn();
    if (IsHidden() || parentVisibility == eVisibility::Outside)
        return;

    QueueDebugHulls();
    for (c3dNode* node : GetNodes())
        node->RenderBounds(camera, *this, parentVisibility);
}

void cModel::RenderContents(cCamera& camera, eVisibility visibility)
{
    for (c3dNode* node : GetNodes())
        node->Render(camera, *this, visibility);
    for (cFlare* flare : GetFlares())
        flare->Draw(camera);
}

void cModel::QueueOcclusionMarker(const cCamera& camera)
{
    if (m_MarkerEnabled && GetScene())
        GetScene()->GetOcclusionMarkers().Add(camera.Project(m_MarkerPoint), camera, m_Marker);
}

void cModel::QueueDebugHulls()
{
    QueueDebugDraw(cGfxApi::SolidWhitePass, DebugHulls.DrawModelBoxes, DebugHulls.DrawModelSpheres);
}

tVec4 cModel::ProjectToScreen(const cScene& scene)
{
    return ProjectToVirtualScreen(scene, GetHullSphere().center);
}

tVec4 cModel::ProjectOriginToScreen(const cScene& scene) const
{
    return ProjectToVirtualScreen(scene, GetWorldPosition());
}

bool cModel::IntersectRay(const cScene& scene, float x, float y, const line3& ray, bool sphereOnly,
                          float* screenDistance)
{
    return PickHull(*this, scene, {x, y}, ray, sphereOnly, screenDistance);
}
