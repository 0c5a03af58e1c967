#include "COMMON/Velloc/Controls/VellocProgressBar.h"

#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/Velloc/Controls/Shared/Colors.h"
#include "COMMON/Velloc/ScreenDrawing.h"
#include "COMMON/Velloc/VellocScreen.h"

#include <algorithm>

cVellocProgressBar::cVellocProgressBar(const cIASection& block, cVellocScreen& screen, int index)
    : cVellocStepControl(block, screen, index, "OnSlideTrack", eMotion::WholeSteps),
      m_Color(ReadColor(block, "Color")),
      m_MinValue(block.GetFloat("MinValue", 0)),
      m_MaxValue(block.GetFloat("MaxValue", 10))
{
}

void cVellocProgressBar::ProcessInput(cVellocUserInput input)
{
    if (m_bEnabled)
        cVellocStepControl::ProcessInput(input);
}

void cVellocProgressBar::Draw()
{
    m_Steps = std::max(m_Steps, 1);

    const cVellocRect rect = m_pArea->GetRect();
    const float filled = std::min(m_Position / m_Steps, 1.0f) * rect.width;
    DrawScreenRect(rect.GetPosition(), {filled, rect.height}, ApplyOpacity(m_Color, m_pScreen->m_Opacity));
    Fire(EventPostDraw);
}
