#include "COMMON/Math/Scalar.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Sound/Music/MusicServer.h"
#include "COMMON/Sound/SoundEngine.h"
#include "COMMON/Sound/Volume.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocHorizontalScrollBar.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocPopupMenu.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/MouseButtons.h"
#include "COMMON/Velloc/Velloc.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/Options/OptionsScreen.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/World.h"
#include "game/Settings/Options.h"

#include <algorithm>

namespace
{
constexpr argb LABEL_COLOUR = 0xFFC8C8FA;
constexpr argb LABEL_LIT = 0xFFFAFAFA;
constexpr argb LABEL_LOCKED = 0xFF808080;
constexpr int GRAPHICS_ANTIALIASING_ROW = 6;
constexpr int GENERAL_DIFFICULTY_ROW = 1;
constexpr int GENERAL_RANDOM_EVENTS_ROW = 4;
constexpr const char* SLIDERS[] = {"ScrollBar2", "ScrollBar3", "ScrollBar4", "GammaScrollBar"};
constexpr const char* SLIDER_PARTS[] = {"LeftImage", "RightImage", "LeftArrow", "RightArrow", "Alap"};

bool IsNetworkGame()
{
    return !cGame::IsSinglePlayer();
}

void PlayIfQuiet(tSoundHandle<cSoundEffect>& sound)
{
    if (sound && !sound->IsPlaying())
        sound->Play();
}
} // namespace

void cOptionsScreen::FindPageControls()
{
    m_PageControls.clear();
    auto keep = [&](cVellocControl* control) {
        if (control)
            m_PageControls.push_back(control);
        return control;
    };
    for (size_t i = 0; i < m_MenuButtons.size(); ++i)
        m_MenuButtons[i] = keep(RequireControl(CStringFormat("Button%d", static_cast<int>(i) + 1).Str()));
    for (size_t i = 0; i < m_SaveListParts.size(); ++i)
        m_SaveListParts[i] = keep(RequireControl(std::array{"ScrollBar", "ScrollBarUpArrow", "ScrollBarDownArrow"}[i]));
    m_pSaveList = RequireControl<cVellocListBox>("SaveFiles");
    m_pSaveNameField = RequireControl<cVellocEditField>("SaveField");
    m_pStatusLine = RequireControl<cVellocText>("StatusSor");
    m_pFakeText = RequireControl("FakeText");
    m_pDefaultsButton = keep(RequireControl("DefaultsButton"));
    m_pDefaultsText = RequireControl<cVellocText>("DefaultsText");
    keep(m_pDefaultsText);
    keep(m_pStatusLine);
    for (size_t slider = 0; slider < std::size(SLIDERS); ++slider)
    {
        std::vector<cVellocControl*>& parts = m_SliderParts[slider];
        parts.clear();
        if (slider < 3)
            parts.push_back(keep(RequireControl(CStringFormat("SoundText%d", static_cast<int>(slider) + 1).Str())));
        for (const char* part : SLIDER_PARTS)
            parts.push_back(keep(RequireControl((CString(SLIDERS[slider]) + part).Str())));
        parts.push_back(keep(RequireControl(SLIDERS[slider])));
        std::erase(parts, nullptr);
    }
    m_pMusicSlider = RequireControl<cVellocHorizontalScrollBar>(SLIDERS[0]);
    m_pEffectSlider = RequireControl<cVellocHorizontalScrollBar>(SLIDERS[1]);
    m_pSpeechSlider = RequireControl<cVellocHorizontalScrollBar>(SLIDERS[2]);
    m_pGammaSlider = RequireControl<cVellocHorizontalScrollBar>(SLIDERS[3]);
    auto findRow = [&](const char* prefix, int n) {
        sRowControls row;
        row.m_Label = RequireControl<cVellocText>(CStringFormat("%s%d", prefix, n).Str());
        row.m_Value = RequireControl<cVellocText>(CStringFormat("%s%dValue", prefix, n).Str());
        row.m_Button = RequireControl(CStringFormat("%s%dButton", prefix, n).Str());
        keep(row.m_Label);
        keep(row.m_Value);
        keep(row.m_Button);
        return row;
    };
    for (int n = 1; n <= GRAPHICS_ROWS; ++n)
        m_GraphicsRows[static_cast<size_t>(n - 1)] = findRow("GfxText", n);
    for (int n = 1; n <= GENERAL_ROWS; ++n)
        m_GeneralRows[static_cast<size_t>(n - 1)] = findRow("GameText", n);
    m_pPopup = RequireControl<cVellocPopupMenu>("ThePopUp");
}

void cOptionsScreen::OpenGraphicsPopup(int row)
{
    m_nPopupRow = row;
    if (!m_pPopup)
        return;
    m_pPopup->m_bEnabled = true;
    m_pPopup->Clear();
    if (const std::vector<CString>* list = m_nPage == OptionsPage_General ? GeneralList(row) : GraphicsList(row))
        for (const CString& entry : *list)
            m_pPopup->AddItem(entry);
    m_pPopup->Open(MouseState().m_Position.x, MouseState().m_Position.y);
}

void cOptionsScreen::OpenGeneralPopup(int row)
{
    if (IsNetworkGame() && (row == GENERAL_DIFFICULTY_ROW || row == GENERAL_RANDOM_EVENTS_ROW))
        return;
    OpenGraphicsPopup(row);
}

void cOptionsScreen::OnPopupClosed()
{
    if (!m_pPopup)
        return;
    ApplyGraphicsSettings(m_nPage, m_nPopupRow, m_pPopup->m_Selected, true);
    m_pPopup->m_bEnabled = false;
    if (cVelloc* velloc = cVelloc::Get())
        velloc->ForgetControl(m_pPopup);
}

void cOptionsScreen::SetSlidersFromOptions()
{
    const cOptions& options = cOptions::Get();
    const std::pair<cVellocHorizontalScrollBar*, float> positions[] = {
        {m_pMusicSlider, options.MusicVolume},
        {m_pEffectSlider, options.EffectVolume},
        {m_pSpeechSlider, options.SpeechVolume},
        {m_pGammaSlider, static_cast<float>(options.Gamma)}};
    for (const auto& [slider, value] : positions)
        if (slider)
            slider->SetPosition(static_cast<float>(static_cast<int>(value)));
}

void cOptionsScreen::OnMusicSlider()
{
    if (!m_pMusicSlider)
        return;
    cOptions& options = cOptions::Get();
    options.MusicVolume = static_cast<float>(m_pMusicSlider->GetStep());
    cSoundEngine::Get().m_Volumes.MusicVolume = options.MusicVolume;
    if (cMusicServer* music = cMusicServer::GetIfExists())
    {
        music->m_VolumeChanged = true;
        if (options.MusicVolume != 0)
            music->Resume();
    }
}

void cOptionsScreen::OnEffectSlider()
{
    if (!m_pEffectSlider)
        return;
    cOptions& options = cOptions::Get();
    options.EffectVolume = static_cast<float>(m_pEffectSlider->GetStep());
    cSoundEngine& engine = cSoundEngine::Get();
    engine.m_Volumes.EffectVolume = options.EffectVolume;
    engine.SetCategoryVolume(SOUND_CATEGORY_EFFECT, static_cast<int>(options.EffectVolume));
    engine.SetCategoryVolume(SOUND_CATEGORY_EFFECT_3D, static_cast<int>(options.EffectVolume));
    PlayIfQuiet(m_pEffectTestSound);
}

void cOptionsScreen::OnSpeechSlider()
{
    if (!m_pSpeechSlider)
        return;
    cOptions& options = cOptions::Get();
    options.SpeechVolume = static_cast<float>(m_pSpeechSlider->GetStep());
    cSoundEngine& engine = cSoundEngine::Get();
    engine.m_Volumes.SpeechVolume = options.SpeechVolume;
    engine.SetCategoryVolume(SOUND_CATEGORY_SPEECH, static_cast<int>(options.SpeechVolume));
    PlayIfQuiet(m_pSpeechTestSound);
    if (cMusicServer* music = cMusicServer::GetIfExists())
        music->m_VolumeChanged = true;
}

void cOptionsScreen::OnGammaSlider()
{
    if (m_pGammaSlider)
        ApplyGraphicsSettings(OptionsPage_Graphics, 8, m_pGammaSlider->GetStep(), true);
}

void cOptionsScreen::OnDefaultsButton()
{
    cMessageScreen::Get().Show("#iDEFAULTS#?", cMessageScreen::KIND_YES_NO,
                               [this](int answer) { OnDefaultsAnswer(answer); });
}

void cOptionsScreen::OnDefaultsAnswer(int answer)
{
    if (answer != cMessageScreen::RESULT_YES)
        return;
    cOptions& options = cOptions::Get();
    options.ResetGraphicsDefaults();
    if (m_pGammaSlider)
        m_pGammaSlider->SetPosition(static_cast<float>(options.Gamma));
    ApplyGraphicsPage(true);
    ApplyGeneralPage(true);
}

bool cOptionsScreen::IsPointerOver(const cVellocControl* control) const
{
    if (!control || !m_Screen)
        return false;
    const tVec2<float> mouse = MouseState().m_Position;
    return m_Screen->GetControlAt(static_cast<int>(mouse.x), static_cast<int>(mouse.y)) == control;
}

void cOptionsScreen::ShowControl(cVellocControl* control)
{
    if (control)
        m_WantedControls.push_back(control);
}

void cOptionsScreen::HidePageControls()
{
    // Only what changes is shown or hidden, so that a control that stays keeps its state from frame to frame.
    for (cVellocControl* control : m_PageControls)
    {
        const bool wanted = std::ranges::find(m_WantedControls, control) != m_WantedControls.end();
        if (wanted && !control->m_bVisible)
            control->Show();
        else if (!wanted && control->m_bVisible)
            control->Hide();
    }
    if (m_pSaveList && !m_pSaveList->m_bVisible &&
        std::ranges::find(m_WantedControls, m_pSaveList) != m_WantedControls.end())
        m_pSaveList->Show();
}

void cOptionsScreen::ShowSaveControls()
{
    auto button = [&](int n) { ShowControl(m_MenuButtons[static_cast<size_t>(n - 1)]); };
    if (m_bFromWinScreen || m_bFromStartScreen)
    {
        if (m_bFromStartScreen)
            button(9);
        button(6);
    }
    else
    {
        button(6);
        if (m_bUserSaveSelected)
        {
            const cWorld* world = cWorld::GetIfExists();
            const bool mayWrite = !IsNetworkGame() || (world && world->m_GameMode == cWorld::GAME_MODE_MULTI &&
                                                       cMPApi::Get().GetNetPlayerCount() == 1);
            if (mayWrite)
                button(7);
            button(9);
        }
    }
    for (cVellocControl* part : m_SaveListParts)
        ShowControl(part);
    ShowControl(m_pStatusLine);
    ShowControl(m_pSaveList);
    if (m_pSaveList)
        m_pSaveList->m_bEnabled = true;
}

void cOptionsScreen::ShowSoundControls()
{
    for (size_t slider = 0; slider < 3; ++slider)
        for (cVellocControl* part : m_SliderParts[slider])
            ShowControl(part);
}

void cOptionsScreen::ShowGraphicsControls()
{
    for (int n = 1; n <= GRAPHICS_ROWS; ++n)
    {
        if (n == GRAPHICS_ANTIALIASING_ROW)
            continue;
        const sRowControls& row = m_GraphicsRows[static_cast<size_t>(n - 1)];
        ShowControl(row.m_Label);
        ShowControl(row.m_Value);
        ShowControl(row.m_Button);
        if (row.m_Label)
            row.m_Label->SetColor(IsPointerOver(row.m_Button) ? LABEL_LIT : LABEL_COLOUR);
    }
    ShowControl(m_pDefaultsButton);
    ShowControl(m_pDefaultsText);
    if (m_pDefaultsText)
        m_pDefaultsText->SetColor(IsPointerOver(m_pDefaultsButton) ? LABEL_LIT : LABEL_COLOUR);
    for (cVellocControl* part : m_SliderParts[3])
        ShowControl(part);
}

void cOptionsScreen::ShowGeneralControls()
{
    const bool network = IsNetworkGame();
    for (int n = 1; n <= GENERAL_ROWS; ++n)
    {
        const sRowControls& row = m_GeneralRows[static_cast<size_t>(n - 1)];
        const bool locked = network && (n == GENERAL_DIFFICULTY_ROW || n == GENERAL_RANDOM_EVENTS_ROW);
        ShowControl(row.m_Label);
        ShowControl(row.m_Value);
        if (!locked)
            ShowControl(row.m_Button);
        if (row.m_Label)
            row.m_Label->SetColor(locked ? LABEL_LOCKED : IsPointerOver(row.m_Button) ? LABEL_LIT : LABEL_COLOUR);
    }
}

void cOptionsScreen::UpdatePageControls()
{
    m_WantedControls.clear();
    const bool animating = m_bOpening || m_bClosing || m_bClosed;
    if (!animating && m_bEnteringSaveName)
    {
        ShowControl(m_MenuButtons[6]);
        if (m_pSaveList && m_pSaveList->m_bEnabled)
        {
            m_pSaveList->m_bEnabled = false;
            if (cVelloc* velloc = cVelloc::Get())
                velloc->ForgetControl(m_pSaveList);
        }
    }
    else if (!animating)
    {
        if (ShowsExit())
            ShowControl(m_MenuButtons[7]);
        if (ShowsMenu())
            for (size_t i = 0; i < 5; ++i)
                ShowControl(m_MenuButtons[i]);
        switch (m_nPage)
        {
        case OptionsPage_LoadSave:
            if (cGuiHelper::IsTrackIdle(m_aTracks, TRACK_LOAD_FIELD))
                ShowSaveControls();
            break;
        case OptionsPage_Graphics:
            if (cGuiHelper::IsTrackIdle(m_aTracks, TRACK_SETTINGS_FIELD))
                ShowGraphicsControls();
            break;
        case OptionsPage_Sound:
            if (cGuiHelper::IsTrackIdle(m_aTracks, TRACK_SETTINGS_FIELD))
                ShowSoundControls();
            break;
        case OptionsPage_General:
            if (cGuiHelper::IsTrackIdle(m_aTracks, TRACK_SETTINGS_FIELD))
                ShowGeneralControls();
            break;
        default:
            break;
        }
    }
    HidePageControls();
    if ((animating || m_nPage != OptionsPage_LoadSave) && m_pSaveList && m_pSaveList->m_bVisible)
        m_pSaveList->Hide();
}
