// The editor's keys that move the camera, turn and lift the selected entity, cycle the labels and hide the panels.
#include "COMMON/Math/Rotation.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/GUI/Editor/EditorScreen.h"

namespace
{
constexpr float CAMERA_STEP = 20.0f;
constexpr float LIFT_STEP = 3.0f;
constexpr double ROTATION_STEP = 0.01;
constexpr int LABEL_MODES = 3;

/// In the order in which they are hidden and shown.
constexpr const char* PANEL_CONTROLS[] = {"Map Background",
                                          "CursorPos",
                                          "SolarSystemName",
                                          "Changed",
                                          "Background",
                                          "ReloadBack",
                                          "SaveBack",
                                          "Reload",
                                          "Save",
                                          "HeightScrollBarImage",
                                          "HeightScrollBarUpImage",
                                          "HeightScrollBarDownImage",
                                          "ScrollBarUpArrow",
                                          "ScrollBarDownArrow",
                                          "ScrollBar",
                                          "HeightValue",
                                          "Text01",
                                          "ListBoxBack",
                                          "EntityScrollUp",
                                          "EntityScrollDown",
                                          "EntityScrollBar",
                                          "EntityListBox",
                                          "Text02",
                                          "BaseListBoxBack",
                                          "BaseEntityScrollUp",
                                          "BaseEntityScrollDown",
                                          "BaseEntityScrollBar",
                                          "BaseEntityListBox",
                                          "MapButton",
                                          "InfoBoxBack",
                                          "InfoBoxText",
                                          "EntityName",
                                          "EntityBaseName",
                                          "EntityPosX",
                                          "EntityPosY",
                                          "EntityPosZ",
                                          "EntityScaleX",
                                          "EntityScaleY",
                                          "EntityScaleZ",
                                          "EntityRotX",
                                          "EntityRotY",
                                          "EntityRotZ",
                                          "EntityRotW",
                                          "Text0x",
                                          "PropListBoxBack",
                                          "PropEntityScrollUp",
                                          "PropEntityScrollDown",
                                          "PropEntityScrollBar",
                                          "PropEntityListBox"};
} // namespace

void cEditorScreen::OnCameraMoveUpHeld()
{
    if (const cCameraEntity* camera = SystemCamera())
        MoveCameraTo(camera->m_Pos + tVec3<float>{0, 0, CAMERA_STEP});
}

void cEditorScreen::OnCameraMoveDownHeld()
{
    if (const cCameraEntity* camera = SystemCamera())
        MoveCameraTo(camera->m_Pos - tVec3<float>{0, 0, CAMERA_STEP});
}

void cEditorScreen::OnCameraSetZeroZReleased()
{
    if (const cCameraEntity* camera = SystemCamera())
        MoveCameraTo({camera->m_Pos.x, camera->m_Pos.y, 0});
}

void cEditorScreen::RotateSelected(const tVec3<float>& axis, int direction)
{
    cSpaceEntity* entity = GetSelectedEntity();
    if (!entity)
        return;
    const quat step = QuatFromAxAng(axis, static_cast<float>(direction * ROTATION_STEP));
    entity->SetRotation(QuatMultiply(step, entity->GetRotation()));
    WithdrawRefusal();
    RefreshEntityPanel();
}

void cEditorScreen::OnRotateAboutZHeld(int direction)
{
    RotateSelected({0, 0, 1}, direction);
}

void cEditorScreen::OnRotateAboutXHeld(int direction)
{
    RotateSelected({1, 0, 0}, direction);
}

void cEditorScreen::OnRotateAboutYHeld(int direction)
{
    RotateSelected({0, 1, 0}, direction);
}

void cEditorScreen::OnRotateClearHeld()
{
    if (cSpaceEntity* entity = GetSelectedEntity())
    {
        entity->SetRotation(QuatFromAxAng({1, 0, 0}, 0));
        RefreshEntityPanel();
    }
}

void cEditorScreen::LiftSelected(float dz)
{
    if (cSpaceEntity* entity = GetSelectedEntity())
    {
        entity->SetPosition(entity->GetPosition() + tVec3<float>{0, 0, dz});
        WithdrawRefusal();
        RefreshEntityPanel();
    }
}

void cEditorScreen::OnEntityMoveUpHeld()
{
    LiftSelected(LIFT_STEP);
}

void cEditorScreen::OnEntityMoveDownHeld()
{
    LiftSelected(-LIFT_STEP);
}

void cEditorScreen::OnEntitySetZeroZReleased()
{
    cSpaceEntity* entity = GetSelectedEntity();
    const cCameraEntity* camera = SystemCamera();
    if (!entity || !camera)
        return;
    tVec3<float> position = entity->GetPosition();
    position.z = camera->m_Pos.z;
    entity->SetPosition(position);
    RefreshEntityPanel();
}

void cEditorScreen::OnEntityNamePressed()
{
    m_LabelMode = (m_LabelMode + 1) % LABEL_MODES;
}

void cEditorScreen::OnShowPanelsPressed()
{
    const cVellocControl* background = m_Screen->FindControl("Map Background");
    const bool hide = background && background->m_bVisible;
    for (const char* name : PANEL_CONTROLS)
    {
        if (cVellocControl* control = m_Screen->FindControl(name))
        {
            if (hide)
                control->Hide();
            else
                control->Show();
        }
    }
}
