#include "game/GUI/Info/HelpScreen.h"

#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/Sound/SoundServer.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/Velloc/Controls/VellocLongText.h"
#include "COMMON/Velloc/Velloc.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/World.h"

#include <algorithm>

namespace
{
constexpr const char* BACK_MODEL = "gfx/interface/screenselect/back.bmod";
constexpr const char* SCREEN_SOUND = "HELP_SCREEN";
constexpr float SCREEN_SOUND_VOLUME = 100;
constexpr const char* NO_DATA = "#iNO_DATA#";
constexpr const char* NO_HISTORY = "#iNO_HISTORY#";
/// Track units for each second of real time.
constexpr float TRACK_UNITS_PER_SECOND = 1200 * 8;
constexpr int WHEEL_LINES = 3;

constexpr const char* TRACK_NAMES[cHelpScreen::TRACK_COUNT] = {
    "kinyilik", "gomb1", "gomb2", "gomb3", "gomb4", "gomb5", "gomb6", "gomb7", "gomb8", "back", "back_aktiv"};

/// The key of each topic in the help table's language section; the first topic is the message history.
constexpr const char* TOPIC_KEYS[cHelpScreen::TOPIC_COUNT] = {
    "", "Starmap_UnitInfo", "Battle_Options", "Production", "Research", "Spying", "Tips", "Shortcuts"};

void PlayScreenSound()
{
    if (cSoundServer* sounds = cSoundServer::GetIfExists())
        sounds->PlayEffect(SCREEN_SOUND, SCREEN_SOUND_VOLUME);
}

/// Whether a game of this machine alone is running, which the help stops; a network game goes on.
bool IsLocalGameRunning()
{
    return cWorld::GetIfExists() && cGame::IsSinglePlayer();
}

/// The production, research and spying topics are the campaign's to open, yet open to all while network play is
/// possible, as it always is.
bool IsTopicOpen(int topic)
{
    using enum cGameDataHolder::eHelpChapter;
    constexpr std::pair<int, cGameDataHolder::eHelpChapter> CHAPTERS[] = {
        {3, HELP_PRODUCTION}, {4, HELP_RESEARCH}, {5, HELP_SPYING}};
    for (const auto& [gated, chapter] : CHAPTERS)
        if (topic == gated && !cGameDataHolder::Get().m_HelpChapters[chapter])
            return cGame::IsMultiPlayerEnabled();
    return true;
}

CString ReadPage(const CString& file)
{
    try
    {
        const cByteBuffer bytes = cFile::LoadWhole(file);
        const auto* text = reinterpret_cast<const char*>(bytes.data());
        // The file's own line breaks only wrap its lines, and vanish after a break of the markup: the page breaks
        // where the markup says.
        std::string page;
        for (const char c : std::string_view(text, std::find(text, text + bytes.size(), '\0')))
        {
            if (c == '\n' && !page.ends_with("#b#"))
                page += ' ';
            else if (c != '\n' && c != '\r')
                page += c;
        }
        return CString(std::move(page));
    }
    catch (const std::exception&)
    {
        return NO_DATA;
    }
}
} // namespace

cHelpScreen::cHelpScreen() : cGameScreen("Help")
{
    BindScreen<&cHelpScreen::OnActivate>(EventActivate);
    BindScreen<&cHelpScreen::OnDeactivate>(EventDeactivate);
    BindScreen<&cHelpScreen::OnCloseRequest>(EventScreenSwitch);
    BindScreen<&cHelpScreen::OnMouseWheel>(EventMouseWheel);
    BindScreen<&cHelpScreen::OnWorldDestroyed>(EventWorldDestroyed);
    BindControl<&cHelpScreen::Exit>("BackButton", EventButtonPressed);
    for (int topic = 0; topic < TOPIC_COUNT; ++topic)
        BindControl<&cHelpScreen::ShowTopic>(CStringFormat("Button%d", topic + 1).Str(), EventButtonPressed, topic);
    BindControl<&cHelpScreen::DrawPage>("Draw", EventDraw);
    RequireControl<cVellocLongText>("Text");
    RequireControl("ScrollBar");
    m_pBackModel = cGuiHelper::LoadScreenModel(BACK_MODEL, m_Screen);
}

cHelpScreen::~cHelpScreen()
{
    AnimTimerServer().RemoveAll(this);
}

void cHelpScreen::OnActivate()
{
    AnimTimerServer().RemoveAll(this);
    AnimTimerServer().Add(MakeCallback<&cHelpScreen::RefreshHover>(this), CHANNEL_ANIM_5HZ);
    AnimTimerServer().Add(MakeCallback<&cHelpScreen::RefreshFrame>(this), CHANNEL_ANIM_60HZ);
    m_bOpening = true;
    m_bClosing = m_bClosed = m_bOpened = false;
    for (int i = 0; i < TRACK_COUNT; ++i)
    {
        cInterfaceTrack& track = m_Tracks[static_cast<size_t>(i)];
        track = {};
        track.m_Forward = false;
        track.m_Name = TRACK_NAMES[i];
    }
    if (cModel* model = m_Screen->GetModel())
        cGuiHelper::SetTrackTime(*model, "kinyilik", 0);
    if (m_pBackModel)
    {
        cGuiHelper::SetTrackPercent(*m_pBackModel, "back", 0);
        cGuiHelper::SetTrack(m_Tracks, m_pBackModel.get(), TRACK_BACK, cInterfaceTrack::FORWARD, 1);
    }
    ShowControl("ScrollBar", false);
    ShowTopic(0);
    // A game that stands still already, by a script's freeze, is not the help's to let run again when it leaves.
    m_bFroze = IsLocalGameRunning() && !cGame::Get().m_Frozen;
    if (m_bFroze)
        cGame::Get().Freeze();
    PlayScreenSound();
}

void cHelpScreen::ShowTopic(int topic)
{
    auto* text = m_Screen ? m_Screen->FindControl<cVellocLongText>("Text") : nullptr;
    if (!text || topic < 0 || topic >= TOPIC_COUNT)
        return;
    if (topic == 0)
    {
        const cMessages* messages = cMessages::GetIfExists();
        const CString log = messages ? messages->m_LogText : CString();
        // Until the advisor has said something, as at a skirmish's start, the page says so rather than stand empty.
        const CString history = (log.IsEmpty() ? CString(NO_HISTORY) : log) + "#b##b#";
        text->SetText(cLanguageServer::Get().Translate(history));
        text->SetTopLine(0);
        return;
    }
    const CString file = FindTopicFile(topic);
    m_strText = file.IsEmpty() ? CString(NO_DATA) : ReadPage(file);
    text->SetTopLine(0);
    text->SetText(cLanguageServer::Get().Translate(m_strText));
}

CString cHelpScreen::FindTopicFile(int topic)
{
    if (topic < 1 || topic >= TOPIC_COUNT || !FileExists(TABLE_FILE))
        return {};
    const cInfAnalyzer table(TABLE_FILE);
    const cIASection* texts = table.GetRootSection().GetSection("HelpTexts");
    if (!texts)
        return {};
    const CString language = CString(cLanguageServer::Get().GetLanguage()).MakeLower();
    for (const cIASection& section : texts->GetSections())
    {
        if (CString(section.GetName()).MakeLower() != language)
            continue;
        if (!IsTopicOpen(topic))
            return {};
        const cIAItem* item = section.GetItem(TOPIC_KEYS[topic]);
        return item && item->HasValue(0) ? item->GetString() : CString();
    }
    return {};
}

void cHelpScreen::OnMouseWheel()
{
    auto* text = m_Screen->FindControl<cVellocLongText>("Text");
    const cVelloc* velloc = cVelloc::Get();
    if (!text || !velloc)
        return;
    const int movement = velloc->GetWheelDelta();
    if (movement > 0)
        text->SetTopLine(std::max(text->GetTopLine() - WHEEL_LINES, 0));
    else if (movement < 0)
        text->SetTopLine(text->GetTopLine() + WHEEL_LINES);
}

uint32_t cHelpScreen::RefreshFrame()
{
    const float step = AnimTimerServer().GetFrameTime() * TRACK_UNITS_PER_SECOND;
    cModel* model = m_Screen->GetModel();
    float& frame = m_Tracks[TRACK_FRAME].m_Time;
    if (m_bOpening && !m_bOpened)
    {
        if (!model || cGuiHelper::StepTrack(*model, "kinyilik", frame, step, false))
        {
            m_bOpened = true;
            m_bOpening = false;
        }
    }
    else if (m_bClosing)
    {
        if (!model || cGuiHelper::StepTrack(*model, "kinyilik", frame, -step, false, 0))
        {
            m_bClosing = false;
            m_bClosed = true;
        }
    }
    cGuiHelper::UpdateTracks(m_Tracks, step);
    return TIMER_KEEP;
}

uint32_t cHelpScreen::RefreshHover()
{
    if (!IsShown())
        return TIMER_KEEP;
    const tVec2<int> mouse = MouseState().GetWholePosition();
    const cVellocControl* under = m_Screen->GetControlAt(mouse.x, mouse.y);
    const auto isUnder = [under](const CString& name) { return under && under->m_Name == name; };
    if (m_pBackModel)
        cGuiHelper::SetTrackPercent(*m_pBackModel, "back_aktiv", isUnder("BackButton") ? 100.0f : 0.0f);
    if (cModel* model = m_Screen->GetModel())
        for (int n = 1; n <= TOPIC_COUNT; ++n)
            cGuiHelper::SetTrackPercent(*model, CStringFormat("gomb%d", n),
                                        isUnder(CStringFormat("Button%d", n)) ? 100.0f : 0.0f);
    return TIMER_KEEP;
}

void cHelpScreen::DrawPage()
{
    ShowControl("Text", IsShown());
    if (m_bClosed)
    {
        AnimTimerServer().RemoveAll(this);
        m_Screen->Deactivate();
    }
}

void cHelpScreen::OnCloseRequest()
{
    m_bClosing = true;
    ShowControl("ScrollBar", false);
    if (m_pBackModel)
        cGuiHelper::SetTrack(m_Tracks, m_pBackModel.get(), TRACK_BACK, cInterfaceTrack::BACKWARD, 1);
    PlayScreenSound();
}

void cHelpScreen::OnDeactivate()
{
    // An immediate switch skips the folding, and with it the drawing that removes the refreshes.
    AnimTimerServer().RemoveAll(this);
    if (std::exchange(m_bFroze, false) && cGame::GetIfExists())
        cGame::Get().Unfreeze();
}

void cHelpScreen::OnWorldDestroyed()
{
    // The game keeps its freeze from one level to the next: the level that a load brings must not stand still.
    if (std::exchange(m_bFroze, false) && cGame::GetIfExists())
        cGame::Get().Unfreeze();
}

void cHelpScreen::Exit()
{
    cGuiHelper::Get().RequestScreenDeferred(SCREEN_STARMAP);
}

void cHelpScreen::ShowControl(std::string_view name, bool shown) const
{
    cVellocControl* control = m_Screen ? m_Screen->FindControl(name) : nullptr;
    if (control && shown && !control->m_bVisible)
        control->Show();
    else if (control && !shown && control->m_bVisible)
        control->Hide();
}
