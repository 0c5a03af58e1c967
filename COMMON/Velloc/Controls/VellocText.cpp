#include "COMMON/Velloc/Controls/VellocText.h"

#include "COMMON/Overlay/Text.h"
#include "COMMON/Overlay/Translator.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/Velloc/Controls/Shared/Colors.h"
#include "COMMON/Velloc/VellocScreen.h"

#include <utility>

cVellocText::cVellocText(const cIASection& block, cVellocScreen& screen, int index)
    : cVellocFadingControl(block, screen, index),
      m_Text(Translate(block.GetString("Text"))),
      m_MouseOverColor(ReadColor(block, "MouseOverColor", m_Color)),
      m_Shadow(block.GetBool("Shadow") ? cText::VIEW_SHADOW : 0.0f)
{
}

void cVellocText::SetText(const CString& text)
{
    m_Text = Translate(text);
}

void cVellocText::ProcessInput(cVellocUserInput input)
{
    if (!m_bEnabled)
        return;

    cVellocFadingControl::ProcessInput(input);
    FireButtonEvents(m_Events, input);
}

void cVellocText::Draw()
{
    cVellocFadingControl::Draw();
    DrawText();
    Fire(EventPostDraw);
}

void cVellocText::DrawText()
{
    const cVellocRect rect = m_pArea->GetRect();
    const argb color = AdvanceFade(m_bMouseOver ? m_MouseOverColor : m_Color);
    PreparePrinter(rect.width, ApplyOpacity(color, m_pScreen->m_Opacity));

    const cTranslatedScope translated;
    cText& printer = cText::Get();
    const float formerShadow = std::exchange(printer.m_Shadow, m_Shadow);
    Print(m_Text, rect.x, rect.y);
    printer.m_Shadow = formerShadow;
}
