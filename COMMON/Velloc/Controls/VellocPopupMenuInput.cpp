#include "COMMON/Velloc/Controls/VellocPopupMenu.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Platform/Window/KeyCodes.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Nodes/3dNode.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"

namespace
{
/// From the world to clip space, but with w as the third component, which makes it affine.
mat4x4 GetWorldToClipDepth(const cCamera& camera)
{
    mat4x4 projection = camera.GetProjection();
    for (auto& row : projection.m)
        row[2] = std::exchange(row[3], 0.0f);
    projection.m[3][3] = 1;
    return Concatenate(camera.GetWorldMatrix(), projection);
}
} // namespace

void cVellocPopupMenu::Open(float x, float y)
{
    Fire(EventMenuOpened);
    m_pScreen->InvalidateHitAreas();
    PlaySound("OnOpenSound");
    PlayTrack("OnOpenTrack");

    m_IsOpen = true;
    m_Position = {x, y};
    cVelloc::Get()->SetFocus(this);
    cVelloc::Get()->m_CaptureControl = this;
    PlaceBackgroundNode();
}

void cVellocPopupMenu::Close()
{
    if (!m_IsOpen)
        return;

    m_pScreen->InvalidateHitAreas();
    PlayTrack("OnCloseTrack");
    m_IsOpen = false;
    ReportChoice();
    ReleaseCapture();
}

void cVellocPopupMenu::Hide()
{
    cVellocLetteredControl::Hide();
    Close();
}

void cVellocPopupMenu::ProcessInput(cVellocUserInput input)
{
    if (!m_bEnabled && input.Kind != cVellocUserInput::FocusLost)
        return;

    cVellocLetteredControl::ProcessInput(input);
    if (input.Kind == cVellocUserInput::FocusGained)
        OnFocusGained();
    else if (input.Kind == cVellocUserInput::FocusLost)
        OnFocusLost();
    else if (input.Kind == cVellocUserInput::MouseLeave)
        m_Selected = NO_ITEM;
    else if (input.Kind == cVellocUserInput::MouseMove && m_IsOpen)
        m_Selected = FindItemAt(input);
    else if (input.Kind == cVellocUserInput::ButtonPressed)
        OnButtonPressed(input);
    else if (input.Kind == cVellocUserInput::KeyReleased && input.Code == KEY_ESCAPE)
        OnEscape();
}

void cVellocPopupMenu::OnFocusGained()
{
    cVelloc::Get()->m_HotKeyPass = false;
    cVelloc::Get()->SetFocusSilently(this);
    Fire(EventFocusGained);
}

void cVellocPopupMenu::OnFocusLost()
{
    cVelloc::Get()->m_HotKeyPass = true;
    PlayTrack("OnCloseTrack");
    if (m_IsOpen && m_Selected >= 0)
        ReportChoice();
    Fire(EventFocusLost);

    // When a handler has moved the focus, those after it are still to see the choice.
    if (!m_IsReporting)
        MarkClosed();
}

void cVellocPopupMenu::OnButtonPressed(const cVellocUserInput& input)
{
    if (!m_IsOpen && (input.Button == cVellocUserInput::ButtonRight || m_LeftButtonWorks))
        return Open(input.X, input.Y);

    const bool isOverItems = IsOverItems(input);
    if (isOverItems)
    {
        Fire(EventButtonPressed);
        ReleaseCapture();
        Fire(EventMenuItemClicked);
    }
    ReportChoice();
    Fire(EventFocusLost);
    MarkClosed();
    PlayTrack("OnCloseTrack");
    ReleaseFocus();

    if (!isOverItems)
    {
        m_Position = tVec2<float>(input.X, input.Y);
        PlaceBackgroundNode();
    }
}

void cVellocPopupMenu::OnEscape()
{
    MarkClosed();
    PlayTrack("OnCloseTrack");
    ReportChoice();
    Fire(EventFocusLost);
    ReleaseFocus();
}

bool cVellocPopupMenu::IsOverItems(const cVellocUserInput& input)
{
    const cVellocRect rect = GetMenuRect();
    return input.X >= rect.x && input.X < rect.x + rect.width && input.Y >= rect.y && input.Y < rect.y + rect.height;
}

int cVellocPopupMenu::FindItemAt(const cVellocUserInput& input)
{
    if (!IsOverItems(input))
        return NO_ITEM;

    int rest = FloatToInt(input.Y - m_Position.y);
    for (int index = 0; index < GetOfferedCount(); ++index)
    {
        rest -= GetItemHeight(m_Items[index]);
        if (rest <= 0)
            return m_Items[index].m_Disabled ? NO_ITEM : index;
    }
    return NO_ITEM;
}

// A handler that hides the menu or opens another closes it once more, and must not be told the same choice again.
void cVellocPopupMenu::ReportChoice()
{
    if (std::exchange(m_IsReporting, true))
        return;

    Fire(EventMenuClosed);
    m_IsReporting = false;
}

void cVellocPopupMenu::MarkClosed()
{
    ReleaseCapture();
    m_IsOpen = false;
    m_Selected = NO_ITEM;
    m_pScreen->InvalidateHitAreas();
}

void cVellocPopupMenu::ReleaseCapture()
{
    if (cVelloc::Get()->m_CaptureControl == this)
        cVelloc::Get()->m_CaptureControl = nullptr;
}

void cVellocPopupMenu::ReleaseFocus()
{
    if (cVelloc::Get()->GetFocus() == this)
        cVelloc::Get()->SetFocus(nullptr);
}

// The node keeps its distance from the camera's plane.
void cVellocPopupMenu::PlaceBackgroundNode()
{
    if (!m_pBackgroundNode)
        return;

    mat4x4 toClip = GetWorldToClipDepth(*m_pScreen->m_Camera);
    const float depth = toClip.TransformPoint(m_pBackgroundNode->GetWorldPosition()).z;
    const tVec3<float> corner(m_Position.x * 2 / cGfxApi::VirtualWidth - 1,
                              1 - m_Position.y * 2 / cGfxApi::VirtualHeight, 1);
    const tVec3<float> inWorld = toClip.Invert().TransformPoint(corner * depth);

    mat4x4 parentToWorld = m_pBackgroundNode->GetParentWorldMatrix();
    m_pBackgroundNode->SetPosition(parentToWorld.Invert().TransformPoint(inWorld));
}
