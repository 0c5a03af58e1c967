#include "COMMON/Velloc/Controls/Shared/Bar.h"

#include "COMMON/Graphics/Images/Image3d.h"
#include "COMMON/System/InfAnalyzer/IASection.h"

cVellocBar::cVellocBar(const cIASection& block, cVellocScreen& screen, int index, const char* track, eMotion motion,
                       eAxis axis)
    : cVellocStepControl(block, screen, index, track, motion),
      m_Axis(axis),
      m_pBarImage(LoadInterfaceImage(block.GetString("BarImage")))
{
    if (m_pBarImage)
        m_BarLength = axis == AXIS_X ? m_pBarImage->GetWidth() : m_pBarImage->GetHeight();
    AddSound(block, "OnClickSound");
}

cVellocBar::~cVellocBar() = default;

void cVellocBar::ProcessInput(cVellocUserInput input)
{
    if (!m_bEnabled)
        return;

    cVellocStepControl::ProcessInput(input);
    if (input.Kind == cVellocUserInput::ButtonHeld)
    {
        MoveUnder(tVec2<float>(input.X, input.Y));
        PlaySound("OnClickSound");
        FireButtonEvents(m_Events, input);
    }
}

void cVellocBar::Draw()
{
    cVellocStepControl::Draw();
    if (m_pBarImage)
    {
        tVec2<float> position = m_pArea->GetRect().GetPosition();
        position[m_Axis] += GetTravel() * GetFraction();
        DrawBar(position);
    }
    Fire(EventPostDraw);
}

float cVellocBar::GetTravel() const
{
    return m_pArea->GetRect().GetSize()[m_Axis] - m_BarLength;
}

void cVellocBar::MoveUnder(tVec2<float> mouse)
{
    const float travel = GetTravel();
    if (m_Steps <= 1 || travel == 0)
        return;

    const float halfBar = MovesSmoothly() ? m_BarLength / 2.0f : std::trunc(m_BarLength / 2.0f);
    const float offset = (mouse - m_pArea->GetRect().GetPosition())[m_Axis] - halfBar;
    SetPosition(offset * (m_Steps - 1) / travel);
}
