#include "COMMON/Scene/Models/PlanetModel.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/Api/TransformMirror.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/ViewMatrices.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Scene.h"

namespace
{
constexpr std::string_view LAYER_NAMES[cPlanetModel::LAYER_COUNT] = {
    "SPHERE01", "SPHERE02", "SPHERE03", "SPHERE04", "COVER", "TERRAGLOW", "TERRACLOUD0", "TERRACLOUD1"};

struct cLayerSpin
{
    int m_Layer;
    tVec3<float> m_Speed; ///< In radians per unit of spin time.
    tVec3<float> m_Phase;
};

constexpr cLayerSpin LAYER_SPINS[] = {{2, {3.3333334e-5f, 0, 0}, {0, 0, 0}},
                                      {3, {-5e-5f, 0, 2e-5f}, {0.7f, Pi / 2, 0}},
                                      {6, {3.3333334e-5f, 0, 0}, {0, 0, -2.1f}},
                                      {7, {-5e-5f, 0, 2e-5f}, {2.1f, 3 * Pi / 2, 0}}};
constexpr float SPIN_TIME_PER_MILLISECOND = 0.175f;

// Between two distances of the camera, the depth of the planet trick and the scale of the swelling layers rise evenly.
constexpr float NEAR_DISTANCE = 1700, FAR_DISTANCE = 19000;
constexpr float NEAR_DEPTH = 150000, FAR_DEPTH = 260000;
constexpr float NEAR_SWELL = 1, FAR_SWELL = 1.12f;

constexpr float SMALLEST_DEPTH = 0.001f;

constexpr bool IsSwellingLayer(int layer)
{
    return layer == 2 || layer == 3;
}
} // namespace

std::unique_ptr<c3dRoot> cPlanetModel::Clone() const
{
    std::unique_ptr<cPlanetModel> copy = CloneAs<cPlanetModel>();
    copy->m_LayerEnabled = m_LayerEnabled;
    copy->m_LayerNodes = m_LayerNodes;
    copy->m_LayersFound = m_LayersFound;
    return copy;
}

void cPlanetModel::ComputeBounds()
{
    SetBounds(GetBaseModel() ? GetBaseModel()->GetBounds() : cBaseModel::TINY_BOUNDS);
}

void cPlanetModel::Draw(cCamera& camera, eVisibility)
{
    FindLayers();
    MarkDrawn();
    if (IsHidden())
        return;

    SpinLayers();
    const float distance = Distance(camera.m_Eye, GetWorldPosition());
    const float remoteness = std::clamp((distance - NEAR_DISTANCE) / (FAR_DISTANCE - NEAR_DISTANCE), 0.0f, 1.0f);
    const float swell = Lerp(NEAR_SWELL, FAR_SWELL, remoteness);
    if (!GetScene() || !GetScene()->GetPlanetTrick())
    {
        RenderLayers(camera, swell);
        return;
    }

    const mat4x4 view = cGfxApi::GetTransform(eTransform::View);
    const mat4x4 projection = cGfxApi::GetTransform(eTransform::Projection);
    if (!PushToDepth(camera, Lerp(NEAR_DEPTH, FAR_DEPTH, remoteness)))
        return;
    RenderLayers(camera, swell);
    cGfxApi::SetTransform(eTransform::Projection, projection);
    cGfxApi::SetTransform(eTransform::View, view);
}

void cPlanetModel::FindLayers()
{
    if (std::exchange(m_LayersFound, true))
        return;
    for (int place = 0; place < GetNodes().GetCount(); ++place)
    {
        const CString name = StringToUpper(GetNodes()[place]->GetName());
        if (std::ranges::count(LAYER_NAMES, name.View()) > 0)
            m_LayerNodes.Add(place);
    }
}

void cPlanetModel::SpinLayers()
{
    const float time = static_cast<float>(GameTimerServer().m_Time) * SPIN_TIME_PER_MILLISECOND;
    for (const auto& [layer, speed, phase] : LAYER_SPINS)
    {
        if (m_LayerEnabled[layer] && m_LayerNodes.IsValidIndex(layer) && GetNodes().IsValidIndex(m_LayerNodes[layer]))
            GetNodes()[m_LayerNodes[layer]]->SetRotation(QuatNormalize(QuatFromAngles(speed * time + phase)));
    }
}

/// Gives the device a view and a projection that show the planet at that depth. False if it is level with the eye.
bool cPlanetModel::PushToDepth(const cCamera& camera, float depth)
{
    const tVec3<float> inView = camera.GetWorldMatrix().TransformPoint(GetWorldPosition());
    const float trueDepth = camera.GetProjection().Transform({inView, 1}).z;
    if (std::abs(trueDepth) < SMALLEST_DEPTH)
        return false;

    mat4x4 view = cGfxApi::GetTransform(eTransform::View);
    view.m[3][2] += depth - trueDepth;
    cGfxApi::SetTransform(eTransform::View, view);

    const float zoom = depth / trueDepth;
    mat4x4 projection =
        Mat4x4Perspective(camera.m_FieldOfView, camera.GetAspect(), camera.m_Near * zoom, camera.m_Far * zoom);
    projection.m[0][0] *= zoom;
    projection.m[1][1] *= zoom;
    cGfxApi::SetTransform(eTransform::Projection, projection);
    return true;
}

void cPlanetModel::RenderLayers(cCamera& camera, float swell)
{
    for (int layer = 0; layer < std::min(LAYER_COUNT, GetNodes().GetCount()); ++layer)
    {
        if (!m_LayerEnabled[layer])
            continue;
        c3dNode& node = *GetNodes()[layer];
        if (IsSwellingLayer(layer))
            node.SetScale(Vec3One * swell);
        node.Render(camera, *this, eVisibility::Partly);
    }
}
