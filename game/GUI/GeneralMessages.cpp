#include "game/GUI/GeneralMessages.h"

#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/GUI/GuiHelper.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/Messages.h"

#include <fmt/printf.h>

#include <utility>

namespace
{
constexpr uint32_t POSTED_COLOUR = 0xFFC8C8FF;
constexpr uint32_t PREFIXED_COLOUR = 0xFFFFFFFF;
constexpr float FULL_FADE = 255;
constexpr float FADE_STEP = 10;
constexpr float LINE_X = 95;
constexpr float LINE_Y = 570;
constexpr const char* LINE_FONT = "sima";

/// Over these the general line does not show.
constexpr const char* HIDING_SCREENS[] = {"Win", "Start", "Options", "EffectEditor", "Editor", "Chat"};

float Approach(float value, float target)
{
    return value < target ? std::min(value + FADE_STEP, target) : std::max(value - FADE_STEP, target);
}
} // namespace

cGeneralMessages::cGeneralMessages()
{
    AnimTimerServer().Add(MakeCallback<&cGeneralMessages::RefreshFade>(this), CHANNEL_ANIM_60HZ);
}

cGeneralMessages::~cGeneralMessages()
{
    AnimTimerServer().RemoveAll(this);
}

bool cGeneralMessages::IsMenuUp()
{
    const cVelloc* velloc = cVelloc::Get();
    const cVellocScreen* start = velloc ? velloc->FindScreen("Start") : nullptr;
    return start && start->m_Active;
}

void cGeneralMessages::ShowText(const CString& text, const std::vector<CString>& arguments)
{
    if (IsMenuUp())
        return;
    const CString translated = cLanguageServer::Get().Translate(text.Str());
    cGuiHelper::Get().AddSystemMessage(cMessages::FillArguments(translated, arguments), POSTED_COLOUR, "");
}

CString cGeneralMessages::DefinitionText(const CString& identifier, const std::vector<CString>& arguments)
{
    m_LastIdentifier = identifier;
    const cMessageDef* definition = cMessages::Get().FindDefinition(identifier);
    return definition ? cMessages::FillArguments(definition->m_Text, arguments) : CString();
}

void cGeneralMessages::ShowMessage(const CString& identifier, const std::vector<CString>& arguments)
{
    if (IsMenuUp())
        return;
    cGuiHelper::Get().AddSystemMessage(DefinitionText(identifier, arguments), POSTED_COLOUR, "");
}

void cGeneralMessages::ShowPrefixedMessage(const CString& identifier, const std::vector<CString>& arguments)
{
    if (IsMenuUp())
        return;
    const bool firstCampaign = cGameDataHolder::Get().m_SelectedCampaign == 0;
    const CString key = CString(firstCampaign ? "OF" : "OM") + "_" + identifier;
    const CString text = DefinitionText(key, arguments);
    const cMessageDef* definition = cMessages::Get().FindDefinition(key);
    const CString speech = definition && !definition->m_Voices.empty() ? definition->m_Voices.front() : CString();
    cGuiHelper::Get().AddSystemMessage(text, PREFIXED_COLOUR, speech);
}

void cGeneralMessages::ShowLine(const CString& identifier, const std::vector<CString>& arguments)
{
    m_LastIdentifier = identifier;
    if (identifier.IsEmpty())
    {
        m_LineFadeTarget = 0;
        return;
    }
    // A line that replaces a visible one shows at once at the present fade.
    m_LineFadeTarget = FULL_FADE;
    m_LineText = DefinitionText(identifier, arguments);
}

bool cGeneralMessages::IsHiddenByScreens() const
{
    const cGuiHelper& helper = cGuiHelper::Get();
    if (helper.IsStarmapAnimating() || (helper.m_Starmap.m_IsScreenshotMode && helper.m_Starmap.m_IsScreenshotMode()))
        return true;
    const cVelloc* velloc = cVelloc::Get();
    for (const char* name : HIDING_SCREENS)
        if (const cVellocScreen* screen = velloc ? velloc->FindScreen(name) : nullptr; screen && screen->m_Active)
            return true;
    return false;
}

int cGeneralMessages::GetLineAlpha() const
{
    const int blinking = static_cast<int>(static_cast<float>(cGuiHelper::Get().GetBlinkValue()) * m_LineFade / 255);
    return static_cast<int>(static_cast<float>(blinking) * m_ScreenFade / 255);
}

void cGeneralMessages::Draw()
{
    m_ScreenFadeTarget = IsHiddenByScreens() ? 0 : FULL_FADE;
    const int alpha = GetLineAlpha();
    m_LineColour = argb(alpha, 255, 100, 100);
    // An empty or faded line shows nothing, and a frame without one then builds no text.
    if (m_LineText.IsEmpty() || alpha == 0)
        return;
    const CString text = fmt::sprintf("#aleft##c%d,%d,%d,%d#", 255, 100, 100, alpha) + m_LineText;
    // The star map and the viewport both draw the line, each after texts of its own: in the same font and width
    // the two prints fall on each other.
    cText& printer = cText::Get();
    printer.SelectFont(LINE_FONT);
    printer.m_BoxWidth = TEXT_UNLIMITED;
    // The line stands over the view, where a planet or a sun may lie behind it.
    const float formerShadow = std::exchange(printer.m_Shadow, cText::VIEW_SHADOW);
    printer.Print(text.Str(), LINE_X, LINE_Y);
    printer.m_Shadow = formerShadow;
}

uint32_t cGeneralMessages::RefreshFade()
{
    m_LineFade = Approach(m_LineFade, m_LineFadeTarget);
    m_ScreenFade = Approach(m_ScreenFade, m_ScreenFadeTarget);
    return TIMER_KEEP;
}
