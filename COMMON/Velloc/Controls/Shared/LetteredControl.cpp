#include "COMMON/Velloc/Controls/Shared/LetteredControl.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/Velloc/Controls/Shared/Colors.h"

#include <algorithm>

cVellocLetteredControl::cVellocLetteredControl(const cIASection& block, cVellocScreen& screen, int index)
    : cVellocControl(block, screen, index),
      m_Color(ReadColor(block, "Color")),
      m_Align(static_cast<eTextAlignment>(block.GetInt("Align"))),
      m_Font(block.GetString("Font", DEFAULT_FONT))
{
}

void cVellocLetteredControl::PreparePrinter(float boxWidth, argb color) const
{
    cText& printer = cText::Get();
    printer.SelectFont(m_Font);
    printer.m_Alignment = m_Align;
    printer.m_BoxWidth = boxWidth;
    printer.m_Color = color;
}

void cVellocLetteredControl::Print(std::string_view text, float x, float y) const
{
    cText::Get().Print(text, x, y, m_pArea->m_Scales);
}

float cVellocLetteredControl::GetFontHeight() const
{
    return cText::Get().GetFontHeight(m_Font);
}

float cVellocLetteredControl::GetTextWidth(std::string_view text, int maxBytes) const
{
    cText& printer = cText::Get();
    printer.SelectFont(m_Font);
    return printer.GetTextWidth(text, maxBytes);
}

float cVellocLetteredControl::GetLineHeight() const
{
    return GetFontHeight() * m_pArea->GetPixelSize().y;
}

int cVellocLetteredControl::CountFittingLines() const
{
    const float lineHeight = GetLineHeight();
    return lineHeight > 0 ? std::max(FloatToInt(m_pArea->GetRect().height / lineHeight), 0) : 0;
}
