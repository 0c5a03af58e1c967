#include "game/GUI/ChatScreen.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Network/Messages/Kp5ClientInfo.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Sound/SoundServer.h"
#include "COMMON/Velloc/Controls/Shared/LetteredControl.h"
#include "COMMON/Velloc/Controls/VellocButton.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Velloc.h"
#include "game/Entities/Empire/Empire.h"
#include "game/GUI/GuiHelper.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/GameControlMessages.h"
#include "game/MultiPlayer/Players.h"

#include <fmt/printf.h>

#include <algorithm>

namespace
{
constexpr const char* FIELD = "ConsoleField";
constexpr float OPEN_STEP = 8;
constexpr float CLOSE_STEP = 5;
constexpr uint32_t OWN_LINE_COLOUR = 0xFFFF64FF;
constexpr float HISTORY_X = 72;
constexpr float HISTORY_BOTTOM = 545;
constexpr float HISTORY_GAP = 8; ///< The field's frame stands out of its area.
constexpr float HISTORY_LINE = 12;

struct sTargetLook
{
    const char* m_Button;
    const char* m_Announcement;
    const char* m_Track;
};
constexpr sTargetLook TARGETS[] = {
    {"Button1", "#iC_OTHER_04#", "sajat"},
    {"Button2", "#iC_OTHER_05#", "szov"},
    {"Button3", "#iC_OTHER_06#", "mind"},
};

uint32_t ColourOfKind(int kind)
{
    switch (kind)
    {
    case cChatScreen::KIND_OWN_EMPIRE:
    case cChatScreen::KIND_PRIVATE:
        return 0xFF64FF64;
    case cChatScreen::KIND_ALLIES:
        return 0xFFC8FFC8;
    default:
        return 0xFFFFFFFF;
    }
}

/// The history's lines are as high as the printer's font makes them; without fonts, a line of the smallest.
float HistoryHeight(const cText& printer, const CString& history, const cGuiHelper& helper)
{
    const float measured = printer.MeasureText(history.Str()).y;
    return measured > 0 ? measured : HISTORY_LINE * static_cast<float>(helper.CountHistoryLines());
}

bool IsNetworkGame()
{
    return !cGame::IsSinglePlayer();
}

void PlayChatSound()
{
    if (cSoundServer* sounds = cSoundServer::GetIfExists())
        sounds->PlayEffect("CHAT_SCREEN", 100);
}

/// What the network target of a line to the window's target is.
int32_t AudienceOf(int target)
{
    switch (target)
    {
    case cChatScreen::TARGET_OWN_EMPIRE:
        return cInGameChat::OWN_EMPIRE;
    case cChatScreen::TARGET_ALLIES:
        return cInGameChat::ALLIES;
    default:
        return cInGameChat::EVERYONE;
    }
}
} // namespace

cChatScreen::cChatScreen() : cGameScreen("Chat")
{
    m_Field = RequireControl<cVellocEditField>(FIELD);
    BindScreen<&cChatScreen::OnActivate>(EventActivate);
    BindScreen<&cChatScreen::OnDeactivate>(EventDeactivate);
    BindControl<&cChatScreen::OnTargetOwn>("Button1", EventButtonReleased);
    BindControl<&cChatScreen::OnTargetAllies>("Button2", EventButtonReleased);
    BindControl<&cChatScreen::OnTargetAll>("Button3", EventButtonReleased);
    BindControl<&cChatScreen::OnToggleMessages>("FieldButton", EventButtonReleased);
    BindControl<&cChatScreen::OnEnter>(FIELD, EventValueChanged);
    BindControl<&cChatScreen::OnFieldFocusLost>(FIELD, EventFocusLost);
    BindControl<&cChatScreen::Hide>(FIELD, EventEscape);
    RequireControl("Draw");
}

void cChatScreen::OnActivate()
{
    AnimTimerServer().Add(MakeCallback<&cChatScreen::Refresh>(this), CHANNEL_ANIM_60HZ);
    BindControl<&cChatScreen::OnDraw>("Draw", EventDraw);
    EmptyField();
    m_OpenProgress = 0;
    m_ShownProgress = -1;
    m_Opening = true;
    m_Closing = m_Closed = m_ShowMessages = false;
    m_RefocusRequest = m_FocusGiven = false;
    // The target buttons of a network game would otherwise slide in with a single-player window too.
    ShowTargetButtons(IsNetworkGame());
    PlayChatSound();
}

void cChatScreen::OnDeactivate()
{
    AnimTimerServer().RemoveAll(this);
    GameTimerServer().RemoveAll(this);
}

void cChatScreen::Hide()
{
    if (!IsActive())
        return;
    m_Opening = false;
    m_Closing = true;
    m_Closed = false;
    PlayChatSound();
}

void cChatScreen::CloseAtOnce()
{
    m_OpenProgress = 0;
    if (cModel* model = m_Screen ? m_Screen->GetModel() : nullptr)
        cGuiHelper::SetTrackPercent(*model, "nyilik", 0);
    Hide();
}

uint32_t cChatScreen::Refresh()
{
    if (m_Opening)
    {
        m_OpenProgress = std::min(m_OpenProgress + OPEN_STEP, 100.0f);
        m_Opening = m_OpenProgress != 100;
    }
    else if (m_Closing)
    {
        m_OpenProgress = std::max(m_OpenProgress - CLOSE_STEP, 0.0f);
        m_Closing = m_OpenProgress != 0;
        m_Closed = !m_Closing;
    }
    if (std::exchange(m_RefocusRequest, false) && IsIdle())
        GiveFocus();
    return TIMER_KEEP;
}

void cChatScreen::GiveFocus()
{
    if (m_Field)
        cVelloc::Get()->SetFocus(m_Field);
    m_FocusGiven = true;
}

void cChatScreen::EmptyField()
{
    if (!m_Field)
        return;
    m_Field->SetText(CString());
    m_Field->UpdateTextLayout();
}

void cChatScreen::OnDraw()
{
    if (m_OpenProgress != m_ShownProgress)
    {
        m_ShownProgress = m_OpenProgress;
        if (cModel* model = m_Screen->GetModel())
            cGuiHelper::SetTrackPercent(*model, "nyilik", m_ShownProgress);
    }
    if (IsIdle())
    {
        m_AnnounceTarget = false;
        ChooseTarget(m_Target);
        m_AnnounceTarget = true;
        ShowTargetButtons(IsNetworkGame());
        if (!m_FocusGiven)
            GiveFocus();
        if (m_ShowMessages)
            DrawHistory();
    }
    if (m_Closed)
        m_Screen->Deactivate();
}

void cChatScreen::DrawHistory() const
{
    const cGuiHelper& helper = cGuiHelper::Get();
    const CString history = helper.GetHistoryText();
    cText& printer = cText::Get();
    const auto* box = KindCast<cVellocLetteredControl>(m_Screen->FindControl("Draw"));
    if (!box || !box->GetArea().HasRect())
    {
        // The history, which does not scroll away, ends above the field.
        printer.Print(history.Str(), HISTORY_X, HISTORY_BOTTOM - HISTORY_GAP - HistoryHeight(printer, history, helper));
        return;
    }
    // Twenty lines of some length would climb out of the window, over the map and the lines that it shows itself:
    // the oldest give way, and the others wrap at the box's right edge, left of the buttons.
    const cVellocRect rect = box->GetArea().GetRect();
    const float bottom = HISTORY_BOTTOM - HISTORY_GAP;
    const float room = bottom - rect.y;
    const cTextStyle former = printer;
    printer.SelectFont(box->GetFont().Str());
    printer.m_BoxWidth = rect.x + rect.width - HISTORY_X;
    const int lines = printer.PrintAt(history.Str());
    const float height = HistoryHeight(printer, history, helper);
    const float lineHeight = lines > 0 ? height / static_cast<float>(lines) : HISTORY_LINE;
    const int shown = std::min(lines, static_cast<int>(room / lineHeight));
    printer.Print(history.Str(), HISTORY_X, bottom - lineHeight * static_cast<float>(shown), true, false, lines - shown,
                  room);
    static_cast<cTextStyle&>(printer) = former;
}

void cChatScreen::ShowTargetButtons(bool show) const
{
    for (const sTargetLook& look : TARGETS)
        if (cVellocControl* button = m_Screen->FindControl(look.m_Button))
        {
            if (show)
                button->Show();
            else
                button->Hide();
        }
}

void cChatScreen::ChooseTarget(int target)
{
    const sTargetLook& chosen = TARGETS[std::clamp(target, 0, 2)];
    if (m_AnnounceTarget)
        cGuiHelper::Get().AddSystemMessage(chosen.m_Announcement, 0xFFFFFFFF, "");
    // Only shown buttons are lit: a single-player window has none.
    const bool lit = IsNetworkGame();
    if (cModel* model = m_Screen->GetModel())
        for (const sTargetLook& look : TARGETS)
            cGuiHelper::SetTrackPercent(*model, look.m_Track, lit && &look == &chosen ? 100.0f : 0.0f);
    m_Target = target;
}

void cChatScreen::OnToggleMessages()
{
    m_ShowMessages = !m_ShowMessages;
    if (IsIdle())
        GiveFocus();
}

void cChatScreen::OnEnter()
{
    m_FocusGiven = false;
    const CString text = m_Field ? m_Field->GetText() : CString();
    if (text.IsEmpty())
    {
        Hide();
        return;
    }
    if (RunConsoleCommand(text))
        Hide();
    else
        SendChat(text);
    EmptyField();
}

void cChatScreen::SendChat(const CString& text) const
{
    const cWorld* world = cWorld::GetIfExists();
    const cEmpire* own = world ? world->GetOwnEmpire() : nullptr;
    if (!IsNetworkGame())
    {
        const CString format = cLanguageServer::Get().Translate("#iC_OTHER_07#");
        CString line;
        try
        {
            line = fmt::sprintf(format.Str(), own ? own->GetName() : CString(), LiteralText(text.Str()));
        }
        catch (const fmt::format_error&)
        {
            // A game text that does not take two strings still shows the line.
            line = text;
        }
        cGuiHelper::Get().AddSystemMessage(line, OWN_LINE_COLOUR, "");
        return;
    }

    cKp5ClientInfo ownRecord;
    if (!cPlayers::Get().GetOwnPlayerInfo(ownRecord))
        return;
    if (text.StartsWith("!m"))
        return SendPrivateLine(text, ownRecord.GetName());
    cMPApi::Get().Send(
        MakeRef<cInGameChat>(ownRecord.GetName(), own ? own->GetStringID() : CString(), text, AudienceOf(m_Target)));
}

void cChatScreen::SendPrivateLine(const CString& text, const CString& ownName) const
{
    const std::string& source = text.Str();
    size_t position = source.find_first_not_of(' ', 2);
    if (position == std::string::npos)
        return;
    const size_t nameEnd = std::min(source.find(' ', position), source.size());
    const CString name(source.substr(position, nameEnd - position));
    position = std::min(source.find_first_not_of(' ', nameEnd), source.size());
    const CString message(source.substr(position));

    cMPApi& network = cMPApi::Get();
    for (int i = 0; i < network.GetNetPlayerCount(); ++i)
    {
        cKp5ClientInfo record;
        if (network.GetClientInfoByIndex(i, record) &&
            StringEqualsNoCase(record.GetName().Str(), Utf8FromText(name.Str())))
        {
            network.Send(MakeRef<cInGameUserChat>(record.GetClientNumber(), message, ownName));
            return;
        }
    }
}

void cChatScreen::AddChatLine(const CString& text, const CString& sender, int kind)
{
    // The line is in the characters of game texts, the sender's name in UTF-8 as names travel; both show as typed.
    cGuiHelper::Get().AddSystemMessage(fmt::sprintf("<%s> %s", ShownAsTyped(sender.Str()), LiteralText(text.Str())),
                                       ColourOfKind(kind), "");
}

void cChatScreen::AddConsoleMessage(const CString& text) const
{
    cGuiHelper::Get().AddSystemMessage(text, 0xFFFFFFFF, "");
}
