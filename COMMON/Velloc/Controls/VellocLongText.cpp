#include "COMMON/Velloc/Controls/VellocLongText.h"

#include "COMMON/Overlay/Text.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/Velloc/Controls/VellocScrollBar.h"
#include "COMMON/Velloc/VellocScreen.h"

cVellocLongText::cVellocLongText(const cIASection& block, cVellocScreen& screen, int index)
    : cVellocText(block, screen, index),
      m_ScrollBarName(block.GetString("ScrollBar")),
      m_VisibleLines(CountFittingLines())
{
}

void cVellocLongText::LoadImages()
{
    m_pScrollBar = m_pScreen->FindControl<cVellocScrollBar>(m_ScrollBarName);
    if (m_pScrollBar)
        m_pScrollBar->SetEvent(cEvent::Make<&cVellocLongText::OnScrollBarMoved>(EventValueChanged, this));
    UpdateScrollRange();
}

void cVellocLongText::SetText(const CString& text)
{
    cVellocText::SetText(text);
    UpdateScrollRange();
}

void cVellocLongText::SetTopLine(int line)
{
    if (m_pScrollBar)
        m_pScrollBar->SetPosition(line);
}

void cVellocLongText::UpdateScrollRange()
{
    if (!m_pScrollBar)
        return;

    m_pScrollBar->FitToLines(CountLines(), m_VisibleLines);
}

// As they are drawn: the text was translated when it was set, and translating it again could change its lines.
int cVellocLongText::CountLines() const
{
    PreparePrinter(m_pArea->GetRect().width, m_Color);
    const cTranslatedScope translated;
    return cText::Get().PrintAt(GetText(), m_pArea->m_Scales);
}

void cVellocLongText::OnScrollBarMoved()
{
    m_TopLine = m_pScrollBar->GetStep();
}

void cVellocLongText::DrawText()
{
    const cVellocRect rect = m_pArea->GetRect();
    PreparePrinter(rect.width, AdvanceFade(m_Color));

    // As the printer's opacity, the screen's also reaches the colours that markup sets.
    cText& printer = cText::Get();
    const float formerOpacity = std::exchange(printer.m_Opacity, m_pScreen->m_Opacity);
    const cTranslatedScope translated;
    printer.Print(GetText(), rect.x, rect.y, m_pArea->m_Scales, false, m_TopLine, rect.height);
    printer.m_Opacity = formerOpacity;
}
