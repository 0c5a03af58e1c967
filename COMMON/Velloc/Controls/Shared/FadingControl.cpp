#include "COMMON/Velloc/Controls/Shared/FadingControl.h"

#include "COMMON/Overlay/Text.h"
#include "COMMON/System/InfAnalyzer/IASection.h"

namespace
{
constexpr int ALPHA_PER_FRAME = 10;
}

cVellocFadingControl::cVellocFadingControl(const cIASection& block, cVellocScreen& screen, int index)
    : cVellocLetteredControl(block, screen, index), m_Fade(block.GetInt("Fade"))
{
}

void cVellocFadingControl::Activate()
{
    cVellocLetteredControl::Activate();
    if (Fades())
        m_FadeLevel = 0;
}

argb cVellocFadingControl::AdvanceFade(argb color)
{
    if (!Fades() || m_FadeLevel + ALPHA_PER_FRAME >= m_Color.Alpha())
        return color;

    m_FadeLevel += ALPHA_PER_FRAME;
    return color.WithAlpha(m_FadeLevel);
}

cVellocFadingControl::cTranslatedScope::cTranslatedScope()
{
    cText::Get().m_ExpandGameTexts = false;
}

cVellocFadingControl::cTranslatedScope::~cTranslatedScope()
{
    cText::Get().m_ExpandGameTexts = true;
}
