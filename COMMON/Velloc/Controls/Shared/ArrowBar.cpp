#include "COMMON/Velloc/Controls/Shared/ArrowBar.h"

#include "COMMON/Graphics/Images/Image3d.h"
#include "COMMON/Math/InfItemReaders.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/Velloc/Controls/VellocButton.h"
#include "COMMON/Velloc/VellocScreen.h"

cVellocArrowBar::cVellocArrowBar(const cIASection& block, cVellocScreen& screen, int index, eMotion motion, eAxis axis,
                                 std::string_view backKey, std::string_view forwardKey)
    : cVellocBar(block, screen, index, "OnScrollTrack", motion, axis),
      m_Arrows{{block.GetString(backKey), -1}, {block.GetString(forwardKey), +1}}
{
    ReadAnchor(block);

    const tVec2<float> pixelSize = m_pArea->GetPixelSize();
    m_BarImageCenter = m_BarImageCenter * pixelSize;
    m_BarLength = FloatToInt(m_BarLength * pixelSize[m_Axis]);
}

void cVellocArrowBar::ReadAnchor(const cIASection& block)
{
    m_BarImageCenter = ReadVec2(block, "BarImageCenter");
    if (m_BarImageCenter == Vec2Zero)
        return;

    // The anchor runs along the middle of the area, and what lies before it overhangs the travel.
    const eAxis across = m_Axis == AXIS_X ? AXIS_Y : AXIS_X;
    m_BarImageCenter[across] -= m_pArea->GetRect().GetSize()[across] / 2;
    m_BarLength = FloatToInt(m_BarLength - m_BarImageCenter[m_Axis]);
}

void cVellocArrowBar::Step(int delta)
{
    const float step = static_cast<float>(GetStep()) + delta;
    SetPosition(MovesSmoothly() ? step - 0.5f : step);
}

void cVellocArrowBar::LinkButtons()
{
    for (const cArrow& arrow : m_Arrows)
    {
        if (cVellocButton* button = FindButton(arrow))
            button->SetEvent(cEvent::Make<&cVellocArrowBar::Step>(EventButtonHeld, this, arrow.m_Delta));
    }
}

void cVellocArrowBar::Show()
{
    cVellocBar::Show();
    for (const cArrow& arrow : m_Arrows)
    {
        if (cVellocButton* button = FindButton(arrow))
            button->Show();
    }
}

void cVellocArrowBar::Hide()
{
    cVellocBar::Hide();
    for (const cArrow& arrow : m_Arrows)
    {
        if (cVellocButton* button = FindButton(arrow))
            button->Hide();
    }
}

// Looked up each time, because a long text may hide its bar before the bar's own set-up has run.
cVellocButton* cVellocArrowBar::FindButton(const cArrow& arrow) const
{
    return m_pScreen->FindControl<cVellocButton>(arrow.m_ButtonName);
}

void cVellocArrowBar::DrawAnchored(tVec2<float> position, argb color) const
{
    position -= m_BarImageCenter;
    DrawImage(m_pBarImage.Get(), position.x, position.y, color);
}
