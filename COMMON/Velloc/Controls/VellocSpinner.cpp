#include "COMMON/Velloc/Controls/VellocSpinner.h"

#include "COMMON/Math/Scalar.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Platform/Os/Clock.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/Velloc/Controls/VellocButton.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/VellocScreen.h"

namespace
{
constexpr int DEFAULT_DELAY_MILLISECONDS = 500;
}

cVellocSpinner::cVellocSpinner(const cIASection& block, cVellocScreen& screen, int index)
    : cVellocControl(block, screen, index),
      m_ActValue(block.GetFloat("ActValue", 1)),
      m_MinValue(block.GetFloat("MinValue", 1)),
      m_MaxValue(block.GetFloat("MaxValue", 1)),
      m_ClickStep(block.GetFloat("ClickStep", 1)),
      m_MouseMoveStep(block.GetFloat("MouseMoveStep", 1)),
      m_DelayTime(block.GetInt("DelayTime", DEFAULT_DELAY_MILLISECONDS)),
      m_UpButtonName(block.GetString("UpButton")),
      m_DownButtonName(block.GetString("DownButton")),
      m_TextName(block.GetString("Text")),
      m_DragStartValue(m_ActValue)
{
}

void cVellocSpinner::LinkButtons()
{
    m_pUpButton = LinkArrow(m_UpButtonName, +1);
    m_pDownButton = LinkArrow(m_DownButtonName, -1);
    m_pText = m_pScreen->FindControl<cVellocText>(m_TextName);
}

const cVellocButton* cVellocSpinner::LinkArrow(const CString& name, int direction)
{
    auto* button = m_pScreen->FindControl<cVellocButton>(name);
    if (!button)
        return nullptr;

    button->SetEvent(cEvent::Make<&cVellocSpinner::OnArrowHeld>(EventButtonHeld, this, direction));
    button->SetEvent(cEvent::Make<&cVellocSpinner::OnArrowPressed>(EventButtonPressed, this, direction));
    button->SetEvent(cEvent::Make<&cVellocSpinner::OnArrowMouseEnter>(EventMouseEnter, this));
    button->SetEvent(cEvent::Make<&cVellocSpinner::OnArrowMouseLeave>(EventMouseLeave, this));
    button->SetEvent(cEvent::Make<&cVellocSpinner::OnArrowMouseMove>(EventMouseMove, this));
    return button;
}

void cVellocSpinner::UpdateValue()
{
    ClampFloat(m_ActValue, m_MinValue, m_MaxValue);
    if (m_pText)
        m_pText->SetText(CString(FloatToInt(m_ActValue)));
    Fire(EventValueChanged);
}

void cVellocSpinner::OnArrowPressed(int direction)
{
    if (UpdateMode())
        FollowDrag();
    else
    {
        m_ActValue += direction * m_ClickStep;
        m_PressTime = Os::NowMilliseconds();
    }
    UpdateValue();
}

void cVellocSpinner::OnArrowHeld(int direction)
{
    if (std::cmp_greater(Os::NowMilliseconds() - m_PressTime, m_DelayTime))
        m_ActValue += direction * m_ClickStep;
    UpdateValue();
}

void cVellocSpinner::OnArrowMouseEnter()
{
    ++m_ArrowState;
}

void cVellocSpinner::OnArrowMouseLeave()
{
    --m_ArrowState;
    StartDrag();
}

void cVellocSpinner::OnArrowMouseMove()
{
    if (UpdateMode())
    {
        FollowDrag();
        UpdateValue();
    }
}

bool cVellocSpinner::IsOverArrows() const
{
    const int owner = m_pScreen->m_SpanBuffer.GetValueAt(MouseState().m_Position.x, MouseState().m_Position.y);
    return (m_pUpButton && owner == m_pUpButton->m_Index) || (m_pDownButton && owner == m_pDownButton->m_Index);
}

bool cVellocSpinner::UpdateMode()
{
    if (IsOverArrows())
        m_ArrowState = 1;
    else if (std::exchange(m_ArrowState, 0) != 0)
        StartDrag();
    return m_ArrowState == 0;
}

void cVellocSpinner::StartDrag()
{
    m_DragStartY = MouseState().m_Position.y;
    m_DragStartValue = m_ActValue;
}

void cVellocSpinner::FollowDrag()
{
    m_ActValue = m_DragStartValue + (m_DragStartY - MouseState().m_Position.y) * m_MouseMoveStep;
}
