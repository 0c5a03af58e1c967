#include "COMMON/Velloc/Controls/VellocSlider.h"

#include "COMMON/Graphics/Images/Image3d.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/Velloc/Controls/Shared/Colors.h"
#include "COMMON/Velloc/VellocScreen.h"

cVellocSlider::cVellocSlider(const cIASection& block, cVellocScreen& screen, int index)
    : cVellocBar(block, screen, index, "OnSlideTrack", eMotion::WholeSteps, AXIS_X),
      m_MinValue(block.GetFloat("MinValue", 0)),
      m_MaxValue(block.GetFloat("MaxValue", 10))
{
}

void cVellocSlider::DrawBar(tVec2<float> position) const
{
    m_pBarImage->Draw(position.x, position.y, ApplyOpacity(ArgbWhite, m_pScreen->m_Opacity));
}
