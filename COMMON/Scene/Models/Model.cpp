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

#include <cmath>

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

namespace
{
/// Farther out than anything that a level places or that moves in it, and near enough that squared distances between
/// two such places stay finite.
constexpr float MAX_STATE_COORDINATE = 1e9f;
/// Larger than any model is drawn, with room to spare.
constexpr float MAX_STATE_SCALE = 1e6f;
/// A saved rotation is a unit quaternion up to rounding; one far from unit length was not written by a model.
constexpr float MIN_ROTATION_LENGTH_SQ = 0.5f;
constexpr float MAX_ROTATION_LENGTH_SQ = 2.0f;

bool IsPlace(const tVec3<float>& position)
{
    // Written so that a value that is not a number fails every comparison and is refused.
    return std::fabs(position.x) <= MAX_STATE_COORDINATE && std::fabs(position.y) <= MAX_STATE_COORDINATE &&
           std::fabs(position.z) <= MAX_STATE_COORDINATE;
}

bool IsScale(const tVec3<float>& scale)
{
    return scale.x >= 0 && scale.x <= MAX_STATE_SCALE && scale.y >= 0 && scale.y <= MAX_STATE_SCALE && scale.z >= 0 &&
           scale.z <= MAX_STATE_SCALE;
}

bool IsRotation(const quat& rotation)
{
    const float lengthSq =
        rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z + rotation.w * rotation.w;
    return lengthSq >= MIN_ROTATION_LENGTH_SQ && lengthSq <= MAX_ROTATION_LENGTH_SQ;
}
} // namespace

void cModel::WriteState(cByteWriter& writer) const
{
    writer.Write(IsHidden());
    writer.Write(GetPosition());
    writer.Write(GetRotation());
    writer.Write(GetScale());
}

void cModel::ReadState(cByteReader& reader)
{
    // Every later move and turn of the model starts from these, and a place, a turn or a size that is not a number or
    // lies far out would spoil them all.
    const bool hidden = reader.Read<bool>();
    const auto position = reader.Read<tVec3<float>>();
    const auto rotation = reader.Read<quat>();
    const auto scale = reader.Read<tVec3<float>>();
    if (!IsPlace(position))
        reader.Fail("A model's saved place lies outside any space");
    if (!IsRotation(rotation))
        reader.Fail("A model's saved rotation is no rotation");
    if (!IsScale(scale))
        reader.Fail("A model's saved scale is no size");
    SetHidden(hidden);
    SetPosition(position);
    SetRotation(rotation);
    SetScale(scale);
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
