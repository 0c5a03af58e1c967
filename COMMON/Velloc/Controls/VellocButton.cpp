#include "COMMON/Velloc/Controls/VellocButton.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/Velloc/Velloc.h"

namespace
{
constexpr argb MOUSE_AREA_COLOR = ArgbWhite.WithAlpha(128);
}

cVellocButton::cVellocButton(const cIASection& block, cVellocScreen& screen, int index)
    : cVellocControl(block, screen, index), m_PressImageName(block.GetString("PressImage"))
{
    LoadTrack(block, "OnMousePressTrack");
    AddSound(block, "OnClickSound");
}

void cVellocButton::LoadImages()
{
    cVellocControl::LoadImages();
    m_PressImage = m_Images.Add(m_PressImageName);
}

void cVellocButton::Activate()
{
    cVellocControl::Activate();
    m_Pressed = false;
}

void cVellocButton::Deactivate()
{
    cVellocControl::Deactivate();
    m_Pressed = false;
}

void cVellocButton::ProcessInput(cVellocUserInput input)
{
    if (!m_bEnabled)
        return;

    cVellocControl::ProcessInput(input);
    if (input.Kind == cVellocUserInput::ButtonPressed)
    {
        PlayTrack("OnMousePressTrack");
        PlaySound("OnClickSound");
        m_Pressed = true;
    }
    else if (input.Kind == cVellocUserInput::ButtonReleased)
        m_Pressed = false;
    FireButtonEvents(m_Events, input);
}

void cVellocButton::DrawBackground()
{
    cVellocControl::DrawBackground();
    if (LooksPressed())
        m_Images.SetCurrent(m_PressImage);
}

void cVellocButton::Draw()
{
    PROFILE_SCOPE("Velloc", "Button_Draw");
    cVellocControl::Draw();
    if (cVelloc::Get()->m_ShowMouseAreas)
        DrawMouseAreas();
    Fire(EventPostDraw);
}

void cVellocButton::DrawMouseAreas() const
{
    m_pArea->DebugDraw(MOUSE_AREA_COLOR);

    const cVellocRect rect = m_pArea->GetRect();
    if (rect.x > 0 && rect.x < cGfxApi::VirtualWidth && rect.y > 0 && rect.y < cGfxApi::VirtualHeight)
        cText::Get().Print(m_Name, rect.x, rect.y);
}
