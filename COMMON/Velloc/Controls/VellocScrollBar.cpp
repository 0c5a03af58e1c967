#include "COMMON/Velloc/Controls/VellocScrollBar.h"

#include "COMMON/Platform/Window/WindowEvent.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/Velloc/Controls/Shared/Colors.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"

#include <algorithm>

namespace
{
constexpr int WHEEL_PER_STEP = WHEEL_NOTCH / 3;
}

cVellocScrollBar::cVellocScrollBar(const cIASection& block, cVellocScreen& screen, int index)
    : cVellocArrowBar(block, screen, index, eMotion::Smooth, AXIS_Y, "UpButton", "DownButton")
{
    if (block.GetBool("UsesWheel"))
        screen.m_Events.Add(cEvent::Make<&cVellocScrollBar::OnMouseWheel>(EventMouseWheel, this));
}

cVellocScrollBar::~cVellocScrollBar()
{
    m_pScreen->m_Events.RemoveTarget(this);
}

int cVellocScrollBar::CountSteps(int lines, int visibleLines)
{
    return std::max(lines - visibleLines, 0) + 1;
}

void cVellocScrollBar::FitToLines(int lines, int visibleLines)
{
    if (lines < visibleLines)
        Hide();
    else
        Show();
    SetSteps(CountSteps(lines, visibleLines));
}

void cVellocScrollBar::DrawBar(tVec2<float> position) const
{
    DrawAnchored(position, ApplyOpacity(ArgbWhite, m_pScreen->m_Opacity));
}

void cVellocScrollBar::OnMouseWheel()
{
    const int steps = cVelloc::Get()->GetWheelDelta() / WHEEL_PER_STEP;
    if (m_bVisible && m_bEnabled && steps != 0)
        Step(-steps);
}
