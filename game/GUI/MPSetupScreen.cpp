#include "game/GUI/MPSetupScreen.h"

#include "COMMON/Graphics/Images/Image3d.h"
#include "COMMON/Graphics/Images/Image3dServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/System/CommandLine.h"
#include "COMMON/System/File.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocPopupMenu.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/Velloc.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/Start/StartScreen.h"
#include "game/MultiPlayer/LevelHandOver.h"
#include "game/MultiPlayer/Players.h"

#include <algorithm>

namespace
{
constexpr float MODEL_SCALE = 1.35F;
constexpr const char* MODE_MODEL_FILES[] = {"gfx/interface/MPSetupScreen/MultiSetup_Server.bmod",
                                            "gfx/interface/MPSetupScreen/MultiSetup_Client.bmod",
                                            "gfx/interface/MPSetupScreen/Single.bmod"};
constexpr const char* OPENING_TRACK = "bejon";

tRef<cImage3d> LoadIcon(const CString& name)
{
    // A row whose icon is missing shows the rest; the interface check names the file.
    if (!FileExists(name))
    {
        NoteMissingInterfaceFile(name);
        return {};
    }
    return cImage3dServer::Get().GetImage(name);
}

void LoadIconSeries(std::vector<tRef<cImage3d>>& icons, const char* pattern, int count)
{
    for (int number = 1; number <= count; ++number)
        icons.push_back(LoadIcon(CStringFormat(pattern, number)));
}
} // namespace

cMPSetupScreen::cMPSetupScreen() : cGameScreen("MPSetupScreen"), m_LevelSettings(std::make_unique<cPlayerInfo>())
{
    BindScreen<&cMPSetupScreen::OnRefresh>(EventDraw);
    BindScreen<&cMPSetupScreen::OnPostDraw>(EventPostDraw);
    BindHotKey<&cMPSetupScreen::OnBack>("Escape", EventKeyPressed);
    BindControls();
    LoadIcons();
    LoadModels();
}

cMPSetupScreen::~cMPSetupScreen() = default;

void cMPSetupScreen::BindControls()
{
    const auto keep = [this](std::string_view name) {
        cVellocControl* control = RequireControl(name);
        if (control)
            m_PlayerControls.push_back(control);
        return control;
    };
    if (keep("Standard"))
        BindControl<&cMPSetupScreen::OnPageButton>("Standard", EventButtonPressed, 0);
    if (keep("Advanced"))
        BindControl<&cMPSetupScreen::OnPageButton>("Advanced", EventButtonPressed, 1);
    m_KickPopupControl = RequireControl<cVellocPopupMenu>("KickPopup");
    if (keep("KickPopup"))
        BindControl<&cMPSetupScreen::OnKickPopupChoice>("KickPopup", EventMenuItemClicked);
    m_StartControl = keep("Start");
    BindControl<&cMPSetupScreen::OnStartButtonDown>("Start", EventButtonPressed);
    m_BackControl = keep("Back");
    BindControl<&cMPSetupScreen::OnBack>("Back", EventButtonPressed);
    m_ChatFieldControl = RequireControl<cVellocEditField>("ChatField");
    keep("ChatField");
    BindControl<&cMPSetupScreen::OnChatEnter>("ChatField", EventValueChanged);
    BindControl<&cMPSetupScreen::OnBack>("ChatField", EventEscape);
    m_ChatListControl = RequireControl<cVellocListBox>("ChatList");
    keep("ChatList");
    keep("ScrollBarUpArrow");
    keep("ScrollBarDownArrow");
    m_ErrTextControl = RequireControl<cVellocText>("ErrText");
    keep("ErrText");
    m_NameFieldControl = RequireControl<cVellocEditField>("PlayerNameField");
    keep("PlayerNameField");
    BindControl<&cMPSetupScreen::OnPlayerNameEnter>("PlayerNameField", EventValueChanged);
    BindControl<&cMPSetupScreen::OnPlayerNameEditEnd>("PlayerNameField", EventFocusLost);
    BindPlayerControls();

    BindOption("Map", OPTION_MAP, m_StandardControls);
    m_MapButtonControl = m_OptionButtons[OPTION_MAP];
    BindOption("TechLevel", OPTION_TECH_LEVEL, m_StandardControls);
    BindOption("ResearchpointLimit", OPTION_RESEARCH_LIMIT, m_StandardControls);
    BindOption("AIPlayers", OPTION_AI_PLAYERS, m_StandardControls);
    BindOption("RandomEvents", OPTION_RANDOM_EVENTS, m_AdvancedControls);
    BindOption("MineralAbundance", OPTION_MINERAL_ABUNDANCE, m_AdvancedControls);
    BindOption("RandomHeroes", OPTION_RANDOM_HEROES, m_AdvancedControls);
    BindOption("StartingMoney", OPTION_STARTING_MONEY, m_AdvancedControls);
    BindOption("ResearchTime", OPTION_RESEARCH_TIME, m_AdvancedControls);
    BindOption("Pause", OPTION_PAUSE, m_AdvancedControls);
    BindOption("AILevel", OPTION_AI_LEVEL, m_StandardControls);
    m_BriefingControl = RequireControl<cVellocText>("Briefing");
}

void cMPSetupScreen::BindPlayerControls()
{
    for (const char* heading : {"NameHeading", "TeamHeading", "EmpireHeading", "RaceHeading", "ReadyHeading"})
        if (cVellocControl* control = m_Screen ? m_Screen->FindControl(heading) : nullptr)
            m_PlayerControls.push_back(control);
    // The name reacts to the moment a button goes down, not to every frame that it is held.
    if (cVellocControl* name = RequireControl("PlayerName"))
    {
        m_PlayerControls.push_back(name);
        BindControl<&cMPSetupScreen::OnPlayerRightPress>("PlayerName", EventRightPressed);
        BindControl<&cMPSetupScreen::OnPlayerColumnPress>("PlayerName", EventLeftPressed, COLUMN_NAME);
    }
    constexpr struct
    {
        const char* m_Column;
        const char* m_Popup;
    } COLUMNS[] = {{"PlayerTeam", "TeamPopup"},
                   {"PlayerEmpire", "EmpirePopup"},
                   {"PlayerRace", "RacePopup"},
                   {"PlayerReady", nullptr}};
    for (int column = COLUMN_TEAM; column < COLUMN_COUNT; ++column)
    {
        const auto& names = COLUMNS[column - COLUMN_TEAM];
        if (cVellocControl* control = RequireControl(names.m_Column))
        {
            m_PlayerControls.push_back(control);
            m_ColumnX[static_cast<size_t>(column)] = static_cast<int>(control->GetArea().GetRect().x);
            BindControl<&cMPSetupScreen::OnPlayerColumnPress>(names.m_Column, EventButtonPressed, column);
        }
        if (!names.m_Popup)
            continue;
        m_ColumnPopups[static_cast<size_t>(column)] = RequireControl<cVellocPopupMenu>(names.m_Popup);
        BindControl<&cMPSetupScreen::OnPlayerPopupChoice>(names.m_Popup, EventMenuItemClicked, column);
    }
}

void cMPSetupScreen::BindOption(const char* stem, int option, std::vector<cVellocControl*>& page)
{
    const CString name(stem);
    const auto index = static_cast<size_t>(option);
    if ((m_OptionButtons[index] = RequireControl(name + "Button")))
    {
        page.push_back(m_OptionButtons[index]);
        BindControl<&cMPSetupScreen::OnOptionButton>(name + "Button", EventButtonPressed, option);
    }
    if ((m_OptionPopups[index] = RequireControl<cVellocPopupMenu>(name + "Popup")))
        BindControl<&cMPSetupScreen::OnOptionPopupChoice>(name + "Popup", EventMenuItemClicked, option);
    if ((m_OptionLabels[index] = RequireControl<cVellocText>(name + "Label")))
        page.push_back(m_OptionLabels[index]);
    if (m_Screen && (m_OptionNames[index] = m_Screen->FindControl(name + "Name")))
        page.push_back(m_OptionNames[index]);
}

void cMPSetupScreen::LoadIcons()
{
    LoadIconSeries(m_TeamIcons, "gfx/interface/ikonok/mpteam/team_%d.tga", MAX_EMPIRES);
    LoadIconSeries(m_EmpireIcons, "gfx/interface/ikonok/multiplayer%d/multiplayer_ikon.tga", MAX_EMPIRES);
    LoadIconSeries(m_RaceIcons, "gfx/interface/starmap/faj%d.tga", 4);
    LoadIconSeries(m_ReadyIcons, "gfx/interface/MainMenu/ready%d.tga", 2);
    m_ArrowImages[0] = LoadIcon("GFX/Interface/MainMenu/nyil1.tga");
    m_ArrowImages[1] = LoadIcon("GFX/Interface/MainMenu/nyil2.tga");
}

void cMPSetupScreen::LoadModels()
{
    if (!m_Screen)
        return;
    for (size_t mode = 0; mode < m_ModeModels.size(); ++mode)
    {
        // The models only frame the controls; without them the screen opens at once and works alike.
        const CString file = MODE_MODEL_FILES[mode];
        if (!FileExists(file))
            continue;
        m_ModeModels[mode] = cBMODLoader::Load<cDynamicModel>(file);
        m_ModeModels[mode]->SetScale({MODEL_SCALE, MODEL_SCALE, MODEL_SCALE});
        m_Screen->m_Animator.AddTrack(m_ModeModels[mode].get(), OPENING_TRACK);
    }
}

void cMPSetupScreen::ShowControls(const std::vector<cVellocControl*>& controls)
{
    for (cVellocControl* control : controls)
        if (!IsHeldHidden(control))
            control->Show();
}

bool cMPSetupScreen::IsHeldHidden(const cVellocControl* control) const
{
    for (size_t option = 0; option < OPTION_COUNT; ++option)
    {
        // Where the interface has no name, the button alone stands for the option, as the refresh shows it.
        if (!m_OptionNames[option])
            continue;
        if (control == (m_OptionEnabled[option] ? m_OptionNames[option] : m_OptionButtons[option]))
            return true;
    }
    return false;
}

void cMPSetupScreen::HideControls(const std::vector<cVellocControl*>& controls)
{
    for (cVellocControl* control : controls)
        control->Hide();
}

void cMPSetupScreen::SetControlVisible(std::string_view name, bool visible)
{
    cVellocControl* control = m_Screen ? m_Screen->FindControl(name) : nullptr;
    if (!control)
        return;
    if (visible)
        control->Show();
    else
        control->Hide();
}

void cMPSetupScreen::SetModelTrack(const char* track, float percent)
{
    if (m_CurrentModel)
        cGuiHelper::SetTrackPercent(*m_CurrentModel, track, percent);
}

void cMPSetupScreen::Open(int mode)
{
    cCommandLine::Get().SetText(" ");
    m_CurrentModel = nullptr;
    for (size_t slot = 0; slot < m_ModeModels.size(); ++slot)
    {
        if (!m_ModeModels[slot])
            continue;
        const bool current = static_cast<int>(slot) == mode;
        m_ModeModels[slot]->SetScene(current && m_Screen ? m_Screen->m_Scene.get() : nullptr);
        if (current)
            m_CurrentModel = m_ModeModels[slot].get();
    }
    m_Opening = true;
    if (m_Screen)
        m_Screen->Activate();
    if (m_Screen && m_CurrentModel)
        m_Screen->m_Animator.PlayModelTrack(m_CurrentModel, OPENING_TRACK);
    HideControls(m_StandardControls);
    HideControls(m_AdvancedControls);
    HideControls(m_PlayerControls);

    m_Mode = mode;
    RegisterCallbacks();
    ServeSeats();
    m_Page = 0;
    m_SelectedClientID = NO_ROW;
    m_LastNetPlayerCount = -1;
    m_LevelSettings = std::make_unique<cPlayerInfo>();
    cPlayers::Get().ClearComputerPlayers();
    m_LevelReceiver.reset();
    m_LevelSender.reset();
    m_DownloadDone = false;
    m_Kicked = false;
    m_EditingName = false;
    // Until a level is chosen no option can be changed: each shows its name, with its button hidden.
    m_OptionEnabled.fill(false);

    const CString chooseMap = mode == MODE_CLIENT ? CString() : CString("#iMULTI_17#");
    if (m_OptionLabels[OPTION_MAP])
        m_OptionLabels[OPTION_MAP]->SetText(chooseMap);
    if (m_MapButtonControl)
        m_MapButtonControl->GetToolTip().SetText(chooseMap);
    if (mode == MODE_CLIENT)
        ClientInfoCB(0);
    if (m_BriefingControl)
        m_BriefingControl->SetText("");
    if (m_ChatListControl)
    {
        m_ChatListControl->UpdateScrollBar();
        m_ChatListControl->Clear();
        m_ChatListControl->SetTopLine(0);
    }
    if (m_ChatFieldControl)
    {
        m_ChatFieldControl->SetText("");
        m_ChatFieldControl->MoveCaretToEnd();
    }
    ShowError("");
    m_SettingsEditable = true;
    m_SessionStarted = false;
    if (mode != MODE_CLIENT)
        FillMapPopup();
}

void cMPSetupScreen::Close()
{
    ClearCallbacks();
    if (m_Screen)
        m_Screen->Deactivate();
    m_LevelSettings = std::make_unique<cPlayerInfo>();
}

void cMPSetupScreen::EndSession()
{
    cMPApi& api = cMPApi::Get();
    api.SetAcceptRecord(nullptr);
    if (m_Mode == MODE_CLIENT)
        api.CloseClient();
    else
        api.CloseSession();
}

void cMPSetupScreen::OnBack()
{
    EndSession();
    if (cStartScreen* start = cStartScreen::GetIfExists())
        start->ReturnToPage(m_Mode == MODE_SKIRMISH ? cStartScreen::StartPage_Main
                                                    : cStartScreen::StartPage_Multiplayer);
    Close();
}

void cMPSetupScreen::OnPageButton(int page)
{
    if (page == m_Page)
        return;
    m_Page = page;
    SetModelTrack("advanced", page == 0 ? 0 : 100);
    if (page == 0)
    {
        ShowControls(m_StandardControls);
        HideControls(m_AdvancedControls);
    }
    else
    {
        ShowControls(m_AdvancedControls);
        HideControls(m_StandardControls);
    }
}

void cMPSetupScreen::EndOpening()
{
    m_Opening = false;
    ShowControls(m_StandardControls);
    ShowControls(m_PlayerControls);
    if (m_NameFieldControl)
        m_NameFieldControl->Hide();
    m_OwnClientID = cMPApi::Get().GetClientState();
    const bool network = m_Mode != MODE_SKIRMISH;
    for (const char* name : {"PlayerReady", "ReadyHeading", "ChatList", "ChatField"})
        SetControlVisible(name, network);
    if (m_Mode == MODE_CLIENT)
        SetControlVisible("Start", false);
    SetModelTrack("advanced", 0);
}

void cMPSetupScreen::UpdateHover()
{
    SetModelTrack("startgame_aktiv", 0);
    SetModelTrack("back_aktiv", 0);
    const cVelloc* velloc = cVelloc::Get();
    const cVellocControl* over = velloc ? velloc->GetMouseOverControl() : nullptr;
    if (over && over == m_StartControl)
        SetModelTrack("startgame_aktiv", 100);
    else if (over && over == m_BackControl)
        SetModelTrack("back_aktiv", 100);
}

void cMPSetupScreen::OnRefresh()
{
    if (m_Opening)
    {
        if (!m_Screen || !m_Screen->m_Animator.IsBusy())
            EndOpening();
        return;
    }
    cVelloc* velloc = cVelloc::Get();
    if (m_Mode != MODE_SKIRMISH && m_ChatFieldControl && velloc)
    {
        cVellocControl* focus = velloc->GetFocus();
        if (!focus || (!KindCast<cVellocEditField>(focus) && !KindCast<cVellocPopupMenu>(focus)))
            velloc->SetFocus(m_ChatFieldControl);
    }
    UpdateHover();
    CheckDS();
    RefreshMapList();
    if (std::exchange(m_SessionStarted, false))
        EnterGame();
}

void cMPSetupScreen::OnPostDraw()
{
    if (m_Opening)
        return;
    DrawPlayerList();
    // The rows are printed after the controls; an open list of a column or an option, or the host's menu that
    // removes a player, which opens at the pointer on his row, lies over them.
    const auto drawOpen = [](cVellocPopupMenu* popup) {
        if (popup)
            popup->DrawOpenMenu();
    };
    std::ranges::for_each(m_ColumnPopups, drawOpen);
    std::ranges::for_each(m_OptionPopups, drawOpen);
    drawOpen(m_KickPopupControl);
}

void cMPSetupScreen::ShowError(const CString& text)
{
    if (m_ErrTextControl)
        m_ErrTextControl->SetText(text);
}

CString cMPSetupScreen::GetErrorText() const
{
    return m_ErrTextControl ? m_ErrTextControl->GetText() : CString();
}
