#include "game/GUI/GuiHelper.h"

#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Overlay/Translator.h"
#include "COMMON/Sound/SoundEngine.h"
#include "COMMON/System/File.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/GUI/GameScreen.h"
#include "game/GUI/SaveSlots.h"
#include "game/GUI/TextFit.h"
#include "game/GameLogic/Game.h"
#include "game/Settings/Options.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>

namespace
{
struct sScreenName
{
    int m_Number;
    const char* m_Name;
};

constexpr sScreenName SCREEN_NAMES[] = {
    {SCREEN_HELP, "Help"},
    {SCREEN_STARMAP, "Starmap"},
    {SCREEN_EMPIRE_INFO, "EmpireInfo"},
    {SCREEN_RESEARCH, "Research"},
    {SCREEN_SQUAD_INFO, "SquadInfo"},
    {SCREEN_PLANET_INFO, "PlanetInfo"},
    {SCREEN_OPTIONS, "Options"},
    {SCREEN_TRANSFER, "Transfer"},
    {SCREEN_START, "Start"},
    {SCREEN_EFFECT_EDITOR, "EffectEditor"},
    {SCREEN_TECH_TREE, "TechTree"},
};

constexpr const char* FLOATING_SCREEN = "Floating";
constexpr const char* SYSTEM_MESSAGE_CONTROL = "SystemMessage";
constexpr const char* EDITOR_SCREEN = "Editor";
constexpr const char* WIN_SCREEN = "Win";

/// The alpha of the four top lines fades out towards the top.
constexpr float TOP_LINE_ALPHA[] = {0.1f, 0.25f, 0.5f, 0.9f};
constexpr float MESSAGE_BLOCK_X = 10;
constexpr float MESSAGE_BLOCK_WIDTH = 780; ///< Within the screen's right edge.
constexpr float MESSAGE_LINE_HEIGHT = 10;  ///< Of the small font of the floating screen.
/// The block rises by one line, and then the lines move up a slot as it drops back, so that every line glides on
/// and none stands over another: a rise higher than a line would lift each into its upper neighbour's place and
/// then drop it back. A slot lasts 14/15 of a second.
constexpr float MESSAGE_SCROLL_STEP = MESSAGE_LINE_HEIGHT;
constexpr float MESSAGE_SCROLL_SPEED = MESSAGE_SCROLL_STEP * 15 / 14;
/// The advisor's window over the star map: its frame's area, and the text that it shows while it stands there.
constexpr const char* ADVISOR_SCREEN = "Messages";
constexpr const char* ADVISOR_FRAME = "Scene";
constexpr const char* ADVISOR_TEXT = "Text";
constexpr float BELOW_ADVISOR_GAP = 6;
/// Behind each line of a room that stands over a planet or a room's models: dark enough for the lines to read over the
/// sun.
constexpr argb MESSAGE_LINE_BACKING{160, 0, 0, 0};

/// The star map keeps its system buttons on the left, its status lines at the top in the middle and its selection panel
/// on the right; the planet screen its two panels of bars, its people and morale with the morale's arrow, and its name,
/// and leaves only the planet between them, which the lines cross on their boxes; the research screen its frame from y
/// 132 down and the banner above. The effect editor, above the star map, keeps its browse panel on the left and its
/// parameter panel from x 600: its lines stand between the two. The transfer screen's lines stand under its title,
/// between the squads' column and the heroes', on their boxes over the room's sun and models. The start screen's pages,
/// the options over them among them, begin with the title at y 26: a departure told after a network setup was left
/// stands above it. The options over a game keep their frame from y 90 down, with its title at the top: the lines stand
/// above the frame. The help keeps its topics and its page from y 66 down: the lines stand above them. The empire
/// screen's page and the technology tree's panels begin at y 40: their lines stand above them, left of the banner in
/// the middle. The squad screen keeps its name plate and rank badges at the top and its values on the right: the lines
/// stand below the badges, above the hero's box, over the squad's model.
constexpr std::pair<int, cGuiHelper::sMessageRoom> MESSAGE_ROOMS[] = {
    {SCREEN_STARMAP, {72, 90, 440, 20}},
    {SCREEN_PLANET_INFO, {252, 88, 338, 20, MESSAGE_LINE_BACKING}},
    {SCREEN_RESEARCH, {30, 40, 350, 8}},
    {SCREEN_EFFECT_EDITOR, {208, 90, 392, 20}},
    {SCREEN_TRANSFER, {195, 84, 380, 6, MESSAGE_LINE_BACKING}},
    {SCREEN_START, {30, 4, 740, 2}},
    {SCREEN_OPTIONS, {30, 4, 740, 8}},
    {SCREEN_HELP, {30, 4, 740, 6}},
    {SCREEN_EMPIRE_INFO, {10, 4, 280, 3}},
    {SCREEN_TECH_TREE, {10, 4, 280, 3}},
    {SCREEN_SQUAD_INFO, {10, 124, 500, 10}},
};
/// The statistics screen, over the star map, prints its row labels from y 140 down on the left and its two columns
/// from x 430: its lines stand above the labels, left of the columns.
constexpr cGuiHelper::sMessageRoom STATISTICS_ROOM = {40, 56, 370, 7};
/// The setup screen's panels begin at y 40: its lines stand above them, where they ran over the option labels.
constexpr cGuiHelper::sMessageRoom SETUP_ROOM = {30, 4, 740, 3};
constexpr float BLINK_SPEED = 10;

bool IsInterfaceScreenActive(const char* name)
{
    const cVelloc* velloc = cVelloc::Get();
    const cVellocScreen* screen = velloc ? velloc->FindScreen(name) : nullptr;
    return screen && screen->m_Active;
}

/// The screens that animate out on a close request and deactivate themselves.
bool LeavesBySlidingOut(int n)
{
    return (n >= SCREEN_HELP && n <= SCREEN_PLANET_INFO) || n == SCREEN_OPTIONS || n == SCREEN_TRANSFER;
}

CString FormatColourEscape(uint32_t argb, int alpha)
{
    return fmt::sprintf("#c%d,%d,%d,%d#", (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, alpha);
}

void PushLine(cGuiHelper::cMessageLines& lines, const CString& text, uint32_t argb)
{
    if (!lines.back().m_Text.IsEmpty())
    {
        std::move(lines.begin() + 1, lines.end(), lines.begin());
        lines.back() = {};
    }
    lines.back() = {text, argb};
}

/// A line as the rooms show it: the blanks that open the effect editor's confirmations are left out.
std::string_view ShownWords(std::string_view line)
{
    return line.substr(std::min(line.find_first_not_of(' '), line.size()));
}

/// How many periods of its channel the running call of the countdown stands for: at speed n the channel calls once
/// for every n of them, and says so, so that the countdown runs on game time. 1 outside a refresh of the server.
float AutoSaveCallsStoodFor()
{
    const float frameTime = GameTimerServer().GetFrameTime();
    return frameTime > 0 ? frameTime * TimerChannels[CHANNEL_SKIP_20HZ_C].m_Rate : 1;
}
} // namespace

cGuiHelper::cGuiHelper() : m_AutoSave(&cSaveSlots::AutoSave)
{
    AnimTimerServer().Add(MakeCallback<&cGuiHelper::RefreshScreens>(this), CHANNEL_ANIM_30HZ);
    GameTimerServer().Add(MakeCallback<&cGuiHelper::RefreshAutoSave>(this), CHANNEL_SKIP_20HZ_C);
    if (const cVelloc* velloc = cVelloc::Get())
        m_FloatingScreen = velloc->FindScreen(FLOATING_SCREEN);
    LoadLoadingIcons();
}

cGuiHelper::~cGuiHelper()
{
    AnimTimerServer().RemoveAll(this);
    GameTimerServer().RemoveAll(this);
}

cVellocScreen* cGuiHelper::FindScreen(int n)
{
    const cVelloc* velloc = cVelloc::Get();
    if (!velloc)
        return nullptr;
    const auto* entry = std::find_if(std::begin(SCREEN_NAMES), std::end(SCREEN_NAMES),
                                     [n](const sScreenName& name) { return name.m_Number == n; });
    return entry == std::end(SCREEN_NAMES) ? nullptr : velloc->FindScreen(entry->m_Name);
}

bool cGuiHelper::IsRefused(int n) const
{
    const cVellocScreen* screen = FindScreen(n);
    return m_RefuseUndrivenScreens && screen && !cGameScreen::IsDriven(screen);
}

void cGuiHelper::RequestScreen(int n)
{
    if (n == m_RequestedScreen || IsRefused(n))
        return;
    m_RequestedScreen = n;
    m_RequestPending = true;

    // The effect editor stays open beside the screen that replaces it.
    if (m_CurrentScreen != SCREEN_EFFECT_EDITOR)
        if (cVellocScreen* current = FindScreen(m_CurrentScreen); current && current->m_Active)
            current->Deactivate();
    ApplyScreenRequest();
}

void cGuiHelper::ApplyScreenRequest()
{
    if (!m_RequestPending)
        return;
    if (cVellocScreen* requested = FindScreen(m_RequestedScreen))
    {
        if (m_RequestedScreen == SCREEN_STARMAP && m_Starmap.m_ShowPanels)
            m_Starmap.m_ShowPanels();
        requested->Activate();
    }
    m_CurrentScreen = m_RequestedScreen;
    m_RequestPending = false;
}

void cGuiHelper::RequestScreenDeferred(int n)
{
    if (IsRefused(n))
        return;
    if (m_CurrentScreen == m_RequestedScreen)
        m_RequestedScreen = n;
    m_SwitchJustRequested = true;
}

void cGuiHelper::RequestScreenFromMap(int n)
{
    // The solar-system editor covers the map and holds its screens back until it closes, when a request made under it
    // would open a screen that nobody asked for by then.
    for (const char* blocking : {"Transfer", "Start", "EffectEditor", EDITOR_SCREEN, WIN_SCREEN})
        if (IsInterfaceScreenActive(blocking))
            return;
    if (IsStarmapAnimating() || IsRefused(n))
        return;

    if (m_Starmap.m_ExitSpecialCameraMode)
        m_Starmap.m_ExitSpecialCameraMode();
    if (m_CurrentScreen == m_RequestedScreen)
    {
        m_RequestedScreen = n;
        m_SwitchJustRequested = true;
    }
}

bool cGuiHelper::IsEditorActive() const
{
    return IsInterfaceScreenActive(EDITOR_SCREEN);
}

uint32_t cGuiHelper::RefreshScreens()
{
    const float frameTime = AnimTimerServer().GetFrameTime();
    m_SwitchJustRequested = false;
    if (IsEditorActive())
    {
        // The editor's panels cover the map, and the lines would stand still over them: none shows until it closes.
        if (m_FloatingScreen)
            m_FloatingScreen->Deactivate();
        return TIMER_KEEP;
    }

    if ((m_CurrentScreen == SCREEN_NONE || m_RequestedScreen != m_CurrentScreen) && !m_RequestPending)
    {
        m_RequestPending = true;
        AskCurrentScreenToLeave();
    }
    else if (m_RequestPending)
    {
        const bool leaves = LeavesBySlidingOut(m_CurrentScreen) || m_CurrentScreen == SCREEN_EFFECT_EDITOR ||
                            m_CurrentScreen == SCREEN_TECH_TREE;
        const cVellocScreen* current = FindScreen(m_CurrentScreen);
        if (leaves && !(current && current->m_Active))
            ApplyScreenRequest();
    }

    ShowSystemMessages(frameTime);
    m_BlinkPhase += BLINK_SPEED * frameTime;
    return TIMER_KEEP;
}

void cGuiHelper::AskCurrentScreenToLeave()
{
    cVellocScreen* current = FindScreen(m_CurrentScreen);
    if (!current)
        return;
    if (LeavesBySlidingOut(m_CurrentScreen))
        current->FireSwitchEvent();
    else if (m_CurrentScreen == SCREEN_EFFECT_EDITOR || m_CurrentScreen == SCREEN_TECH_TREE)
        current->Deactivate();
}

void cGuiHelper::AddSystemMessage(const CString& text, uint32_t argb, const CString& speechFile)
{
    const cSoundEngine* engine = cSoundEngine::GetIfExists();
    if (!speechFile.IsEmpty() && engine && engine->IsActive())
        m_SpeechQueue.push_back(speechFile);
    PushLine(m_MessageLines, text, argb);
    PushLine(m_MessageCopy, text, argb);
}

void cGuiHelper::ClearSystemMessages()
{
    m_SpeechQueue.clear();
    m_CurrentSpeech.Stop();
    m_MessageLines.fill({});
    for (sMessageLine& line : m_MessageCopy)
        line.m_Text = CString();
}

int cGuiHelper::CountHistoryLines() const
{
    return static_cast<int>(std::count_if(m_MessageCopy.begin(), m_MessageCopy.end(),
                                          [](const sMessageLine& line) { return !line.m_Text.IsEmpty(); }));
}

CString cGuiHelper::GetHistoryText() const
{
    CString text;
    for (const sMessageLine& line : m_MessageCopy)
        if (!line.m_Text.IsEmpty())
            text += "#aleft#" + FormatColourEscape(line.m_Colour, static_cast<int>(line.m_Colour >> 24)) + line.m_Text +
                    "#b#";
    return text;
}

void cGuiHelper::ShowSystemMessages(float frameTime)
{
    if (!m_FloatingScreen)
        return;
    if (IsStarmapAnimating())
    {
        m_FloatingScreen->Deactivate();
        return;
    }
    const bool anyText = std::any_of(m_MessageLines.begin(), m_MessageLines.end(),
                                     [](const sMessageLine& line) { return !line.m_Text.IsEmpty(); });
    if (!anyText)
        m_FloatingScreen->Deactivate();
    else if (auto* control = m_FloatingScreen->FindControl<cVellocText>(SYSTEM_MESSAGE_CONTROL))
    {
        // The block is built again only when its lines, the control or the game texts have changed.
        const uint32_t generation = cTranslator::Get().GetGeneration();
        // The effect editor opens over the star map without a switch of screens.
        const bool effectEditor = IsInterfaceScreenActive("EffectEditor");
        sMessageRoom room = IsInterfaceScreenActive("Stat") ? STATISTICS_ROOM
                            : IsInterfaceScreenActive("MPSetupScreen")
                                ? SETUP_ROOM
                                : GetMessageRoom(effectEditor ? SCREEN_EFFECT_EDITOR : m_CurrentScreen);
        if (!effectEditor && m_CurrentScreen == SCREEN_STARMAP)
            room = KeepClearOfAdvisor(room);
        if (control != m_ShownMessageControl || generation != m_ShownMessageGeneration ||
            m_MessageLines != m_ShownMessageLines || room != m_ShownMessageRoom)
        {
            control->SetText(BuildSystemMessageText(room.m_Lines));
            m_ShownMessageControl = control;
            m_ShownMessageGeneration = generation;
            m_ShownMessageLines = m_MessageLines;
            m_ShownMessageRoom = room;
        }
        control->SetLineBacking(room.m_LineBacking);
        // On whole units, so that a line's letters do not blur as they glide.
        control->GetArea().SetPosition(room.m_X, std::round(room.m_Top - m_MessageScroll));
        control->GetArea().SetSize(room.m_Width, room.GetHeight());
        m_FloatingScreen->Activate();
    }
    ScrollSystemMessages(frameTime);
}

cGuiHelper::sMessageRoom cGuiHelper::KeepClearOfAdvisor(sMessageRoom room)
{
    // The window stands over the top of the map, where the lines are: while it shows, they begin under it.
    const cVelloc* velloc = cVelloc::Get();
    const cVellocScreen* advisor = velloc ? velloc->FindScreen(ADVISOR_SCREEN) : nullptr;
    if (!advisor || !advisor->m_Active)
        return room;
    const cVellocControl* text = advisor->FindControl(ADVISOR_TEXT);
    const cVellocControl* frame = advisor->FindControl(ADVISOR_FRAME);
    if (!text || !text->m_bVisible || !frame)
        return room;
    const cVellocRect rect = frame->GetArea().GetRect();
    room.m_Top = std::max(room.m_Top, rect.y + rect.height + BELOW_ADVISOR_GAP);
    return room;
}

std::vector<cGuiHelper::cMessageRect> cGuiHelper::GetShownMessageRects() const
{
    std::vector<cMessageRect> rects;
    const auto* control =
        m_FloatingScreen ? m_FloatingScreen->FindControl<cVellocText>(SYSTEM_MESSAGE_CONTROL) : nullptr;
    if (!control || !m_FloatingScreen->m_Active)
        return rects;
    cText& printer = cText::Get();
    printer.SelectFont(control->GetFont());
    const sMessageRoom& room = m_ShownMessageRoom;
    const float top = control->GetArea().GetRect().y;
    const size_t first =
        m_MessageLines.size() - std::clamp<size_t>(static_cast<size_t>(room.m_Lines), 0, m_MessageLines.size());
    for (size_t i = first; i < m_MessageLines.size(); ++i)
    {
        const CString& text = m_MessageLines[i].m_Text;
        if (text.IsEmpty())
            continue;
        const float width = std::min(printer.GetTextWidth(ShownWords(text.View())), room.m_Width);
        rects.push_back(
            {room.m_X, top + MESSAGE_LINE_HEIGHT * static_cast<float>(i - first), width, MESSAGE_LINE_HEIGHT});
    }
    return rects;
}

float cGuiHelper::sMessageRoom::GetHeight() const
{
    return MESSAGE_LINE_HEIGHT * static_cast<float>(m_Lines);
}

cGuiHelper::sMessageRoom cGuiHelper::GetMessageRoom(int screen)
{
    for (const auto& [number, room] : MESSAGE_ROOMS)
        if (number == screen)
            return room;
    return {MESSAGE_BLOCK_X, 0, MESSAGE_BLOCK_WIDTH, MESSAGE_LINE_COUNT};
}

CString cGuiHelper::FitToMessageLine(std::string text, int screen)
{
    const cVelloc* velloc = cVelloc::Get();
    const cVellocScreen* lines = velloc ? velloc->FindScreen(FLOATING_SCREEN) : nullptr;
    const auto* control = lines ? lines->FindControl<cVellocText>(SYSTEM_MESSAGE_CONTROL) : nullptr;
    if (!control || !cText::GetIfExists())
        return CString(text);
    const std::string_view font = control->GetFont().View();
    cText& printer = cText::Get();
    const cTextStyle kept = printer;
    printer.m_Alignment = control->m_Align;
    const std::string fitted =
        FitToBox(std::move(text), {GetMessageRoom(screen).m_Width, MESSAGE_LINE_HEIGHT}, std::span(&font, 1), printer);
    static_cast<cTextStyle&>(printer) = kept;
    return CString(fitted);
}

CString cGuiHelper::BuildSystemMessageText(int lines) const
{
    // A smaller room shows the newest lines, and the top ones of those fade as the top ones of all do; but a room of
    // four lines or fewer fades no more than the lines above its newest, with the faintest steps left out, so that
    // the line just added reads at its own strength.
    const size_t shown = std::clamp<size_t>(static_cast<size_t>(lines), 0, m_MessageLines.size());
    const size_t first = m_MessageLines.size() - shown;
    const size_t faded = std::min(std::size(TOP_LINE_ALPHA), shown > 0 ? shown - 1 : 0);
    const float* fades = std::end(TOP_LINE_ALPHA) - faded;
    CString text;
    for (size_t i = first; i < m_MessageLines.size(); ++i)
    {
        const sMessageLine& line = m_MessageLines[i];
        int alpha = static_cast<int>(line.m_Colour >> 24);
        if (i - first < faded)
            alpha = static_cast<int>(static_cast<float>(alpha) * fades[i - first]);
        text += FormatColourEscape(line.m_Colour, alpha) + CString(ShownWords(line.m_Text.View())) + "#b#";
    }
    return text;
}

void cGuiHelper::ScrollSystemMessages(float frameTime)
{
    m_MessageScroll += MESSAGE_SCROLL_SPEED * frameTime;
    if (m_MessageScroll <= MESSAGE_SCROLL_STEP)
        return;
    m_MessageScroll = 0;
    std::move(m_MessageLines.begin() + 1, m_MessageLines.end(), m_MessageLines.begin());
    m_MessageLines.back() = {};
}

float cGuiHelper::GetAutoSaveStep(int interval)
{
    // At twenty calls a second the countdown of 300 lasts 5, 10, 20 or 30 minutes.
    static constexpr float STEPS[] = {0.05f, 0.025f, 0.0125f, 0.00833f};
    return interval >= 1 && interval <= 4 ? STEPS[interval - 1] : 0;
}

uint32_t cGuiHelper::RefreshAutoSave()
{
    const cGame* game = cGame::GetIfExists();
    const bool playing = game && game->GetWorld() && game->m_LevelInPlay;
    if (playing && !m_RequestPending && !IsStarmapAnimating())
    {
        const float calls = AutoSaveCallsStoodFor();
        if (m_AutoSaveCountdown > 0)
        {
            m_AutoSaveCountdown -= GetAutoSaveStep(cOptions::Get().AutoSaveProbability) * calls;
            if (m_AutoSaveCountdown <= 0)
                m_AutoSaveCountdown = -1;
        }
        else if (m_AutoSaveCountdown < 0)
        {
            // The save comes a second of game time after the countdown ran out.
            m_AutoSaveCountdown += 0.05f * calls;
            if (m_AutoSaveCountdown >= 0)
            {
                m_AutoSaveCountdown = AUTOSAVE_START;
                if (m_AutoSave)
                    m_AutoSave();
            }
        }
    }
    RefreshSpeech();
    return TIMER_KEEP;
}

void cGuiHelper::RefreshSpeech()
{
    if (IsStarmapAnimating() || IsInterfaceScreenActive(WIN_SCREEN))
        return;

    if (!m_CurrentSpeech && !m_SpeechQueue.empty())
    {
        const CString file = m_SpeechQueue.front();
        m_SpeechQueue.erase(m_SpeechQueue.begin());
        if (FileExists(file))
        {
            const int volume = static_cast<int>(cOptions::Get().SpeechVolume);
            m_CurrentSpeech = tSoundHandle<cSoundEffect>::Create(file, volume, 0, 0, CString("Speech"));
            m_CurrentSpeech->Play();
        }
    }
    else if (m_CurrentSpeech && !m_CurrentSpeech->IsPlaying())
        m_CurrentSpeech.Stop();
}

int cGuiHelper::GetBlinkValue() const
{
    return static_cast<int>((Sin(m_BlinkPhase) + 1) * 50 + 100);
}

CString cGuiHelper::FormatBlinkRed() const
{
    return fmt::sprintf("#c255,100,100,%d#", GetBlinkValue());
}
