#include "COMMON/Velloc/VellocControl.h"

#include "COMMON/Graphics/Images/Image3d.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocBorderDrawer.h"
#include "COMMON/Velloc/VellocMouseObjects.h"
#include "COMMON/Velloc/VellocScreen.h"

namespace
{
/// A child may have children of its own, in a chain as long as a description likes. Showing or hiding one deeper
/// than this leaves the rest of the chain as it is, so that the stack does not overflow.
constexpr int MAX_CHILD_DEPTH = 1000;
/// The tallest control that a tip keeps clear of: a button on a row.
constexpr float CLEARED_CONTROL_HEIGHT = 64;
int g_ChildDepth = 0;

/// One step down a chain of children, for as long as it lives.
struct cChildStep
{
    cChildStep() { ++g_ChildDepth; }
    ~cChildStep() { --g_ChildDepth; }
    cChildStep(const cChildStep&) = delete;
    cChildStep& operator=(const cChildStep&) = delete;
};

/// A lone asterisk marks a tool tip that has yet to be written.
CString ReadToolTipText(const cIASection& block)
{
    const CString text = block.GetString("ToolTip");
    if (text != "*")
        return text;
    return "**** Ki kell tolteni ezt a tooltip-et! Ask the screen's designer. Name:'" + block.GetName() + "' ****";
}
} // namespace

cVellocControl::cVellocControl(const cIASection& block, cVellocScreen& screen, int index)
    : m_Name(block.GetName()),
      m_pScreen(&screen),
      m_Index(index),
      m_bVisible(block.GetBool("Visible", true)),
      m_bEnabled(m_bVisible && block.GetBool("Enabled", true)),
      m_bCapturesMouse(block.GetBool("CapturesMouse", true)),
      m_TabOrder(block.GetInt("TabOrder", -1)),
      m_StaticPressTime(block.GetFloat("StaticPressTime", -1)),
      m_pSounds(std::make_unique<cVellocSoundServer>()),
      m_pAnimator(std::make_unique<cVellocModelAnimator>()),
      m_pMouseObjects(std::make_unique<cVellocMouseObjects>(block, index, screen.GetModel())),
      m_pArea(std::make_unique<cVelloc2dAreas>(block)),
      m_BackgroundImage(block.GetString("BackgroundImage")),
      m_DisableImage(block.GetString("DisableImage")),
      m_MouseOverImage(block.GetString("MouseOverImage"))
{
    if (const cIAItem* children = block.GetItem("Children"))
    {
        for (const cIAValue& child : *children)
            m_Children.push_back(child.GetString());
    }
    for (const CString occasion : {"OnActivate", "OnDeActivate", "OnMouseOver", "OnMouseLeave"})
    {
        AddSound(block, occasion + "Sound");
        LoadTrack(block, occasion + "Track");
    }
    RememberState();
    m_pBorder = std::make_unique<cVellocBorderDrawer>(&block, *this);
    m_pToolTip = std::make_unique<cVellocToolTip>(ReadToolTipText(block), *this);
}

cVellocControl::~cVellocControl() = default;

void cVellocControl::LoadImages()
{
    m_BackgroundImageIndex = m_Images.Add(m_BackgroundImage);
    m_DisableImageIndex = m_Images.Add(m_DisableImage);
    m_MouseOverImageIndex = m_Images.Add(m_MouseOverImage);
}

void cVellocControl::LoadTrack(const cIASection& block, std::string_view key)
{
    if (const cIAItem* item = block.GetItem(key))
        m_pAnimator->LoadTrack(*item, m_pScreen->GetModel());
}

void cVellocControl::Activate()
{
    Fire(EventActivate);
    PlayTrack("OnActivateTrack");
    PlaySound("OnActivateSound");
    m_pScreen->m_HitAreasChanged = true;
}

void cVellocControl::Deactivate()
{
    Fire(EventDeactivate);
    PlayTrack("OnDeActivateTrack");
    PlaySound("OnDeActivateSound");
    m_pScreen->m_HitAreasChanged = true;
    m_bMouseOver = false;
}

void cVellocControl::Show()
{
    if (m_bVisible)
        return;

    m_bEnabled = m_bVisible = true;
    Activate();
    m_pScreen->m_HitAreasChanged = true;
    ShowChildren();
}

void cVellocControl::Hide()
{
    if (!m_bVisible)
        return;

    m_bEnabled = m_bVisible = false;
    Deactivate();
    m_pScreen->m_HitAreasChanged = true;
    cVelloc::Get()->ForgetControl(this);
    HideChildren();
}

void cVellocControl::ShowChildren()
{
    ForEachChild(&cVellocControl::Show);
}

void cVellocControl::HideChildren()
{
    ForEachChild(&cVellocControl::Hide);
}

void cVellocControl::ForEachChild(void (cVellocControl::*operation)())
{
    if (g_ChildDepth >= MAX_CHILD_DEPTH)
        return;
    const cChildStep step;
    for (const CString& name : m_Children)
    {
        if (cVellocControl* child = m_pScreen->FindControl(name))
            (child->*operation)();
    }
}

void cVellocControl::RememberState()
{
    m_bShownEnabled = m_bEnabled;
    m_bShownVisible = m_bVisible;
}

void cVellocControl::ProcessInput(cVellocUserInput input)
{
    if (input.Kind == cVellocUserInput::MouseEnter)
    {
        m_bMouseOver = true;
        Fire(EventMouseEnter);
        PlaySound("OnMouseOverSound");
        PlayTrack("OnMouseOverTrack");
    }
    else if (input.Kind == cVellocUserInput::MouseLeave)
    {
        m_bMouseOver = false;
        Fire(EventMouseLeave);
        PlaySound("OnMouseLeaveSound");
        PlayTrack("OnMouseLeaveTrack");
    }
    else if (input.Kind == cVellocUserInput::MouseMove)
        Fire(EventMouseMove);
}

void cVellocControl::DrawBackground()
{
    if (!m_bEnabled)
        m_Images.SetCurrent(m_DisableImageIndex);
    else
        m_Images.SetCurrent(m_bMouseOver ? m_MouseOverImageIndex : m_BackgroundImageIndex);
}

void cVellocControl::Draw()
{
    PROFILE_SCOPE("Velloc_Control", "Control_Draw");
    Fire(EventDraw);
    WatchTracks();
    if (m_pArea->HasRect())
        DrawImage(m_Images.GetCurrent(), m_pArea->GetRect().x, m_pArea->GetRect().y);
    m_pBorder->Draw();
}

/// A track that has ended may have moved the meshes on which controls are hit.
void cVellocControl::WatchTracks()
{
    const bool wasAnimating = std::exchange(m_bAnimating, m_pAnimator->IsBusy());
    if (wasAnimating && !m_bAnimating)
        m_pScreen->InvalidateHitAreas();
}

void cVellocControl::DrawImage(const cImage3d* image, float x, float y, argb color) const
{
    if (image && m_pArea->m_Scales)
        image->Draw(x, y, color);
    else if (image)
        image->DrawEx(x, y, color);
}

void cVellocControl::UpdateHitArea()
{
    m_pArea->AddToSpanBuffer(m_pScreen->m_SpanBuffer, m_Index);
    m_pMouseObjects->AddToSpanBuffer(m_pScreen->m_SpanBuffer);
}

std::optional<cVellocRect> cVellocControl::GetToolTipClearance(eToolTipPlace place) const
{
    const cVellocRect area = m_pArea->GetRect();
    if (place != TOOLTIP_LEFT_OF_CURSOR || area.height > CLEARED_CONTROL_HEIGHT)
        return std::nullopt;
    return area;
}
