#include "COMMON/Velloc/Velloc.h"

#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/Images/Image3dServer.h"
#include "COMMON/Math/InfItemReaders.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/System/DataPlaceScope.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/Velloc/KeyStates.h"
#include "COMMON/Velloc/VellocScreen.h"

#include <algorithm>

namespace
{
constexpr std::string_view TOOL_TIP_BLOCK = "ToolTip";
}

cVelloc& cVelloc::Create(const CString& fileName)
{
    if (cVelloc* velloc = Get())
        return *velloc;

    // Singletons go in the reverse order of their making, and the controls hold images of this one.
    cImage3dServer::Get();

    cVelloc& velloc = GetInstance();
    try
    {
        velloc.Load(fileName);
    }
    catch (...)
    {
        Destroy();
        throw;
    }
    return velloc;
}

cVelloc::~cVelloc()
{
    AnimTimerServer().RemoveAll(this);
}

void cVelloc::Load(const CString& fileName)
{
    const cInfAnalyzer description(fileName);
    const cDataPlaceScope place(description.GetFileName());
    const cIASection& root = description.GetRootSection();

    m_ToolTipBlock = root.GetSection(TOOL_TIP_BLOCK);
    if (m_ToolTipBlock)
        ReadToolTipSettings(*m_ToolTipBlock);

    for (int ordinal = 0; ordinal < root.GetSectionCount(); ++ordinal)
    {
        const cIASection& block = root.GetSectionAt(ordinal);
        if (block.GetName() != TOOL_TIP_BLOCK)
            m_Screens.push_back(std::make_unique<cVellocScreen>(block, ordinal));
    }
    m_ToolTipBlock = nullptr;

    m_FocusControl = m_CaptureControl = nullptr;
    RememberMouse(MouseState().m_Position);
    AnimTimerServer().Add(MakeCallback<&cVelloc::OnToolTipTick>(this), CHANNEL_ANIM_10HZ);
}

void cVelloc::ReadToolTipSettings(const cIASection& block)
{
    if (const cIAItem* color = block.GetItem("Color"))
        m_ToolTipStyle.m_Color = InfItemToArgb(*color);
    m_ToolTipStyle.m_Alignment = static_cast<eTextAlignment>(block.GetInt("Align", m_ToolTipStyle.m_Alignment));
    block.Read("Font", m_ToolTipStyle.m_Font);
    block.Read("Delay", m_ToolTipDelay);
}

void cVelloc::Draw()
{
    for (const std::unique_ptr<cVellocScreen>& screen : m_Screens)
    {
        if (screen->m_Active || screen->m_Animator.IsBusy())
            screen->Draw();
    }
    DrawToolTip();
}

void cVelloc::DrawToolTip()
{
    if (!m_MouseOverControl || m_ToolTipTicks <= m_ToolTipDelay)
        return;

    cVellocToolTip& toolTip = m_MouseOverControl->GetToolTip();
    if (toolTip.HidesWhilePressed() && IsAnyButtonDown())
        return;
    if (m_ToolTipAnchor && *m_ToolTipAnchor != m_PreviousMousePosition)
        return ResetToolTip();

    toolTip.Draw();
    m_ToolTipAnchor = m_ToolTipDelay != 0 ? std::optional(m_PreviousMousePosition) : std::nullopt;
}

void cVelloc::ResetToolTip()
{
    m_ToolTipTicks = 0;
    m_ToolTipAnchor.reset();
}

cVellocScreen* cVelloc::FindScreen(std::string_view name) const
{
    const auto screen = std::ranges::find_if(m_Screens, [&](const auto& each) { return each->m_Name == name; });
    return screen != m_Screens.end() ? screen->get() : nullptr;
}

void cVelloc::FireScreenEvent(int id)
{
    for (const std::unique_ptr<cVellocScreen>& screen : m_Screens)
        screen->FireEvent(id);
}

void cVelloc::SetFocus(cVellocControl* control)
{
    if (control == m_FocusControl)
        return;

    if (cVellocControl* former = std::exchange(m_FocusControl, nullptr))
        former->ProcessInput({.Kind = cVellocUserInput::FocusLost});

    if (control)
        control->ProcessInput({.Kind = cVellocUserInput::FocusGained});
    else
        m_FocusControl = nullptr;
}

void cVelloc::ForgetControl(const cVellocControl* control)
{
    if (control == m_FocusControl)
        SetFocus(nullptr);
    if (!control || control->m_bCapturesMouse)
        return;

    for (cVellocControl** role : {&m_MouseOverControl, &m_CaptureControl})
    {
        if (*role == control)
            *role = nullptr;
    }
    std::ranges::replace(m_PressedControls, control, nullptr);
}

int cVelloc::GetWheelDelta() const
{
    return static_cast<int>(int64_t{m_WheelTotal} - m_WheelDispatched);
}
