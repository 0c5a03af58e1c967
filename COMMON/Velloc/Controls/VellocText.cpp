#include "COMMON/Velloc/Controls/VellocText.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Overlay/Translator.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/Velloc/Controls/Shared/Colors.h"
#include "COMMON/Velloc/ScreenDrawing.h"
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
    if (m_LineBacking.Alpha() > 0)
        DrawLineBacking(rect.x, rect.y);
    const float formerShadow = std::exchange(printer.m_Shadow, m_Shadow);
    Print(m_Text, rect.x, rect.y);
    printer.m_Shadow = formerShadow;
}

void cVellocText::DrawLineBacking(float x, float y)
{
    // As wide as the letters' outline, and a little more, so that no letter touches the box's edge.
    constexpr float MARGIN = 2;
    const cText& printer = cText::Get();
    printer.MeasureLines(m_Text.View(), x, y, m_LineBoxes);
    for (const cText::cLineBox& box : m_LineBoxes)
    {
        const float share = static_cast<float>(box.m_Alpha) / 255 * printer.m_Opacity * m_pScreen->m_Opacity;
        DrawScreenRect(box.m_Position - tVec2<float>(MARGIN, 0), box.m_Size + tVec2<float>(2 * MARGIN, 0),
                       m_LineBacking.WithAlpha(FloatToInt<int>(static_cast<float>(m_LineBacking.Alpha()) * share)));
    }
}
