#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Scene/Meshes/3dObject.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/Velloc/KeyStates.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/GUI/GameScreen.h"
#include "game/GUI/GuiHelper.h"
#include "game/GameLogic/World.h"

#include <utility>

namespace
{
constexpr float POSITION_SPEED = 60;
constexpr float VIEW_SPEED = 50;
constexpr float KEEP_SCALE = 666;
constexpr float KEEP_MATERIAL = -6666;

constexpr float ENTITY_DISTANCE_FACTOR = 4;
constexpr float SHIP_DISTANCE_FACTOR = 2;
constexpr float GROUP_DISTANCE_FACTOR = 7.5f;
constexpr float FAR_DISTANCE_FACTOR = 20;
constexpr float BESIDE_GROUP_DISTANCE_FACTOR = 2.2f;
/// The beside view stands this far to the side, for each unit of radius.
constexpr float BESIDE_OFFSET = -550.0f / 746.0f;

bool IsWithin(tVec2<float> point, tVec2<float> center, float halfWidth, float halfHeight)
{
    return center.x - halfWidth < point.x && point.x < center.x + halfWidth && center.y - halfHeight < point.y &&
           point.y < center.y + halfHeight;
}

tVec2<float> Projected(cModel& model, const cScene& scene)
{
    const tVec4 point = model.ProjectToScreen(scene);
    return {point.x, point.y};
}
} // namespace

bool cGuiHelper::StepTrack(cModel& model, const CString& name, float& time, float step, bool loop, float target)
{
    if (step > 0)
    {
        if (target == -1)
            target = GetTrackLength(model, name);
        if (time >= target)
            return true;
        model.PlayAnimation(name.Str(), time);
        time += step;
        if (time < target)
            return false;
        if (loop)
            time = 0;
        else
        {
            time = target;
            model.PlayAnimation(name.Str(), target);
        }
        return true;
    }
    if (step < 0)
    {
        if (target == -1)
            target = 0;
        if (time <= target)
            return true;
        model.PlayAnimation(name.Str(), time);
        time += step;
        if (time >= target)
            return false;
        if (loop)
        {
            time = GetTrackLength(model, name);
            return false;
        }
        time = target;
        model.PlayAnimation(name.Str(), target);
        return true;
    }
    return false;
}

void cGuiHelper::UpdateTracks(std::span<cInterfaceTrack> tracks, float frameTime)
{
    using enum cInterfaceTrack::eMode;
    for (cInterfaceTrack& track : tracks)
    {
        if (track.m_Mode == IDLE || !track.m_Model)
            continue;
        const float step = frameTime * track.m_Speed;
        cModel& model = *track.m_Model;
        if (track.m_Mode & FORWARD)
        {
            if (StepTrack(model, track.m_Name, track.m_Time, step, false))
            {
                if (track.m_Mode & LOOP)
                    track.m_Time = 0;
                else
                    track.m_Mode = IDLE;
            }
        }
        else if (track.m_Mode & BACKWARD)
        {
            if (StepTrack(model, track.m_Name, track.m_Time, -step, false, 0))
                track.m_Mode = IDLE;
        }
        else if (track.m_Mode & THERE_AND_BACK)
        {
            if (track.m_Forward)
                track.m_Forward = !StepTrack(model, track.m_Name, track.m_Time, step, false);
            else if (StepTrack(model, track.m_Name, track.m_Time, -step, false, 0))
            {
                if (track.m_Mode & LOOP)
                {
                    track.m_Forward = true;
                    track.m_Time = 0;
                }
                else
                    track.m_Mode = IDLE;
            }
        }
    }
}

void cGuiHelper::SetTrack(std::span<cInterfaceTrack> tracks, cModel* model, int index, uint32_t mode, float speed)
{
    cInterfaceTrack& track = tracks[static_cast<size_t>(index)];
    track.m_Model = model;
    if (!(mode & cInterfaceTrack::KEEP_TIME))
        track.m_Time = 0;
    track.m_Mode = mode;
    track.m_Forward = true;
    track.m_Speed = speed;
    if (mode == cInterfaceTrack::BACKWARD && model)
        track.m_Time = GetTrackLength(*model, track.m_Name);
}

bool cGuiHelper::IsTrackIdle(std::span<const cInterfaceTrack> tracks, int index)
{
    return tracks[static_cast<size_t>(index)].m_Mode == cInterfaceTrack::IDLE;
}

bool cGuiHelper::IsTrackAtEnd(std::span<const cInterfaceTrack> tracks, int index)
{
    const cInterfaceTrack& track = tracks[static_cast<size_t>(index)];
    return track.m_Model && track.m_Time == GetTrackLength(*track.m_Model, track.m_Name);
}

float cGuiHelper::GetTrackLength(const cModel& model, const CString& name)
{
    const cBaseModel* base = model.GetBaseModel();
    return base ? base->FindAnimation(name.Str()).m_Length : 0;
}

void cGuiHelper::SetTrackPercent(cModel& model, const CString& name, float percent)
{
    model.PlayAnimation(name.Str(), percent / 100 * GetTrackLength(model, name));
}

void cGuiHelper::SetTrackTime(cModel& model, const CString& name, int time)
{
    model.PlayAnimation(name.Str(), static_cast<float>(time));
}

std::unique_ptr<cModel> cGuiHelper::CreateModelInstance(const cModel& source, cVellocScreen& screen,
                                                        const tVec3<float>& position, const tVec3<float>& scale,
                                                        bool hidden)
{
    std::unique_ptr<cModel> copy = CloneOf(source);
    copy->SetScene(screen.m_Scene.get());
    copy->SetPosition(position);
    copy->SetScale(scale);
    if (hidden)
        copy->SetHidden(true);
    return copy;
}

void cGuiHelper::RotateModel(cModel& model, const tVec3<float>& axis, float degrees)
{
    // The turn about the axis comes first, then the model's own.
    model.SetRotation(QuatMultiply(QuatFromAxAng(axis, DegToRad(degrees)), model.GetRotation()));
}

void cGuiHelper::SetModelRotation(cModel& model, const tVec3<float>& axis, float degrees)
{
    model.SetRotation(QuatFromAxAng(axis, DegToRad(degrees)));
}

void cGuiHelper::SetModelState(cModel& model, const tVec3<float>& position, const tVec3<float>& scale, bool hidden,
                               float alpha) const
{
    const bool screenshot = m_Starmap.m_IsScreenshotMode && m_Starmap.m_IsScreenshotMode();
    model.SetHidden(hidden || screenshot);
    model.SetPosition(position);
    if (scale != tVec3<float>{KEEP_SCALE, KEEP_SCALE, KEEP_SCALE})
        model.SetScale(scale);
    if (alpha == KEEP_MATERIAL)
        return;
    const int clamped = alpha <= 0 ? 0 : alpha >= 255 ? 255 : static_cast<int>(alpha);
    if (cMaterial* material = model.GetMaterial(0))
        for (cMaterialPass& pass : material->GetPasses())
            pass.TextureFactor = argb(static_cast<uint8_t>(clamped), 0xFF, 0xFF, 0xFF);
}

void cGuiHelper::HideLowPolyNodes(c3dNode& node)
{
    if (KindCast<c3dObject>(&node) && node.GetName().Left(3).MakeLower() == "lp_")
        node.SetHidden(true);
    for (c3dNode* child : node.GetNodes())
        HideLowPolyNodes(*child);
}

std::unique_ptr<cModel> cGuiHelper::LoadScreenModel(const char* file, cVellocScreen* screen)
{
    if (!screen)
        return {};
    try
    {
        std::unique_ptr<cModel> model = cBMODLoader::Load<cDynamicModel>(file);
        model->SetScene(screen->m_Scene.get());
        return model;
    }
    catch (const std::exception&)
    {
        NoteMissingInterfaceFile(file);
        return {};
    }
}

bool cGuiHelper::IsMouseNearObject(const cVellocScreen& screen, cModel& model, int halfSize)
{
    return MouseState().m_Held.m_Left && screen.m_Scene && IsMouseNearNode(*screen.m_Scene, model, halfSize);
}

bool cGuiHelper::TakeLeftPress(uint32_t& seenPresses)
{
    const uint32_t presses = CountKeyPresses(KEY_LEFT_BUTTON);
    return std::exchange(seenPresses, presses) != presses || IsKeyDown(KEY_LEFT_BUTTON);
}

bool cGuiHelper::IsMouseNearNode(const cScene& scene, cModel& model, int halfSize)
{
    return IsMouseInNodeRect(scene, model, halfSize, halfSize);
}

bool cGuiHelper::IsMouseNearPoint(float x, float y, int halfSize)
{
    const auto half = static_cast<float>(halfSize);
    return IsWithin(MouseState().m_Position, {x, y}, half, half);
}

bool cGuiHelper::IsMouseInNodeRect(const cScene& scene, cModel& model, int halfWidth, int halfHeight)
{
    return IsWithin(MouseState().m_Position, Projected(model, scene), static_cast<float>(halfWidth),
                    static_cast<float>(halfHeight));
}

void cGuiHelper::FocusCameraOnEntity(const cSpaceEntity& entity) const
{
    cCameraEntity* camera = GameCamera();
    if (!camera)
        return;
    camera->SetPosTarget(entity.GetPosition(), POSITION_SPEED);
    float factor = ENTITY_DISTANCE_FACTOR;
    if (KindCast<cGroup>(&entity))
        factor = GROUP_DISTANCE_FACTOR;
    else if (KindCast<cShip>(&entity))
        factor = SHIP_DISTANCE_FACTOR;
    const bool zoomedOut = m_Starmap.m_IsZoomOutMode && m_Starmap.m_IsZoomOutMode();
    if (!zoomedOut)
        camera->SetDistanceTarget(entity.GetRadius() * factor, VIEW_SPEED);
}

void cGuiHelper::FocusCameraOnEntityFar(const cSpaceEntity& entity)
{
    if (cCameraEntity* camera = GameCamera())
    {
        camera->SetPosTarget(entity.GetPosition(), POSITION_SPEED);
        camera->SetDistanceTarget(entity.GetRadius() * FAR_DISTANCE_FACTOR, VIEW_SPEED);
    }
}

void cGuiHelper::FocusCameraBesideEntity(const cSpaceEntity& entity)
{
    cCameraEntity* camera = GameCamera();
    if (!camera)
        return;
    const float radius = entity.GetRadius();
    camera->SetPosTarget(entity.GetPosition() + tVec3<float>{0, 0, BESIDE_OFFSET * radius}, POSITION_SPEED);
    camera->SetPitchTarget(0, VIEW_SPEED);
    const float factor = KindCast<cGroup>(&entity) ? BESIDE_GROUP_DISTANCE_FACTOR : ENTITY_DISTANCE_FACTOR;
    camera->SetDistanceTarget(radius * factor, VIEW_SPEED);
}

cCameraEntity* cGuiHelper::GameCamera()
{
    cWorld* world = cWorld::GetIfExists();
    return world ? KindCast<cCameraEntity>(world->m_ActiveCamera) : nullptr;
}

cGuiHelper::sCameraView cGuiHelper::AimedCameraView(const cCameraEntity& camera)
{
    return {.m_Position = camera.m_PosTargetFlag ? camera.m_PosTarget : camera.m_Pos,
            .m_Rotation = camera.m_RotateTargetFlag ? camera.m_RotateTarget : camera.m_Rotate,
            .m_Pitch = camera.m_PitchTargetFlag ? camera.m_PitchTarget : camera.m_Pitch,
            .m_Distance = camera.m_DistanceTargetFlag ? camera.m_DistanceTarget : camera.m_Distance};
}

void cGuiHelper::GlideCameraBack(cCameraEntity& camera, const sCameraView& view)
{
    camera.SetPitchTarget(view.m_Pitch, VIEW_SPEED);
    camera.SetDistanceTarget(view.m_Distance, VIEW_SPEED);
    camera.SetPosTarget(view.m_Position, POSITION_SPEED);
    camera.SetRotateTarget(view.m_Rotation, VIEW_SPEED);
    camera.NormalizeRotateTarget();
}

void cGuiHelper::SaveCameraView(const cCameraEntity& camera)
{
    m_SavedCameraView = {camera.m_Pos, camera.m_Rotate, camera.m_Pitch, camera.m_Distance};
}

void cGuiHelper::RestoreCameraView(cCameraEntity& camera) const
{
    camera.SetPosTarget(m_SavedCameraView.m_Position, POSITION_SPEED);
    camera.SetDistanceTarget(m_SavedCameraView.m_Distance, VIEW_SPEED);
    camera.SetRotateTarget(m_SavedCameraView.m_Rotation, VIEW_SPEED);
    camera.SetPitchTarget(m_SavedCameraView.m_Pitch, VIEW_SPEED);
}
