#include "COMMON/Velloc/Controls/Shared/ChoiceControl.h"

#include "COMMON/Graphics/Images/Image3d.h"
#include "COMMON/System/InfAnalyzer/IASection.h"

#include <algorithm>

namespace
{
constexpr float LABEL_GAP = 8;

float GetLabelOffset(const tRef<cImage3d>& image)
{
    return image ? image->GetWidth() + LABEL_GAP : 0;
}
} // namespace

cVellocChoiceControl::cVellocChoiceControl(const cIASection& block, cVellocScreen& screen, int index)
    : cVellocLetteredControl(block, screen, index),
      m_Checked(block.GetBool("Checked")),
      m_CheckedImage(LoadInterfaceImage(block.GetString("CheckedImage"))),
      m_UnCheckedImage(LoadInterfaceImage(block.GetString("UnCheckedImage"))),
      m_Text(block.GetString("Text"))
{
    LoadTrack(block, "OnCheckTrack");
    LoadTrack(block, "OnUnCheckTrack");
    AddSound(block, "OnCheckSound");
    AddLabelArea();
}

cVellocChoiceControl::~cVellocChoiceControl() = default;

void cVellocChoiceControl::AddLabelArea()
{
    cVellocRect label = m_pArea->GetRect();
    label.width = GetLabelOffset(m_CheckedImage) + GetTextWidth(m_Text);
    label.height = std::max<float>(m_CheckedImage ? m_CheckedImage->GetHeight() : 0, GetFontHeight());
    m_pArea->m_Areas.push_back(label);
}

void cVellocChoiceControl::SetChecked(bool checked)
{
    if (checked != m_Checked)
        PlayTrack(checked ? "OnCheckTrack" : "OnUnCheckTrack");
    m_Checked = checked;
}

void cVellocChoiceControl::ProcessInput(cVellocUserInput input)
{
    if (!m_bEnabled)
        return;

    cVellocLetteredControl::ProcessInput(input);
    if (input.Kind == cVellocUserInput::ButtonPressed)
    {
        PlaySound("OnCheckSound");
        OnPressed();
        FireButtonEvents(m_Events, input);
    }
}

void cVellocChoiceControl::Draw()
{
    cVellocLetteredControl::Draw();

    const cVellocRect rect = m_pArea->GetRect();
    const tRef<cImage3d>& image = m_Checked ? m_CheckedImage : m_UnCheckedImage;
    if (image)
        image->Draw(rect.x, rect.y);
    if (!m_Text.IsEmpty())
    {
        PreparePrinter(rect.width, m_Color);
        Print(m_Text, rect.x + GetLabelOffset(image), rect.y);
    }
    Fire(EventPostDraw);
}
