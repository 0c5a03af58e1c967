#include "COMMON/Velloc/Controls/VellocRadioButton.h"

#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/Velloc/VellocScreen.h"

cVellocRadioButton::cVellocRadioButton(const cIASection& block, cVellocScreen& screen, int index)
    : cVellocChoiceControl(block, screen, index), m_Group(block.GetInt("Group"))
{
}

void cVellocRadioButton::OnPressed()
{
    SetChecked(true);
    m_pScreen->UncheckRadioGroup(m_Group, this);
}
