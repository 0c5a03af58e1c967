#include "game/GUI/Info/SquadInfoScreen.h"

#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/Sound/SoundServer.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/GUI/DesignAreas/DesignArea.h"
#include "game/GUI/DesignAreas/DesignAreas.h"
#include "game/GUI/HeroPosts.h"
#include "game/GUI/MessageScreen.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/GameLogic/ViewModes.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/GroupCommands.h"

#include <algorithm>

// Construction, a visit from its opening to its end, the list of squads with its two buttons, the name field and the
// hero buttons.

namespace
{
constexpr const char* BACK_MODEL = "gfx/interface/screenselect/back.bmod";
constexpr const char* SCREEN_SOUND = "SQUADINFO_SCREEN";
constexpr float SCREEN_SOUND_VOLUME = 100;

constexpr const char* TRACK_NAMES[cSquadInfoScreen::TRACK_COUNT] = {
    "bejoves", "shipgomb1", "shipgomb2", "gomb1",      "gomb2",         "balgomb",  "jobbgomb",
    "bronz1",  "bronz2",    "bronz3",    "ezust1",     "ezust2",        "ezust3",   "arany1",
    "arany2",  "arany3",    "back",      "back_aktiv", "hero_valaszto", "hero_ures"};

/// The frame's tracks that each visit starts from their beginning.
constexpr const char* REWOUND_TRACKS[] = {"bejoves", "gomb1", "gomb2", "shipgomb1", "shipgomb2"};

/// The size classes of the squads that the screen lists, in the order of the list.
constexpr int LISTED_SIZE_CLASSES[] = {1, 3, 2, 4};

struct sDecorationArea
{
    const char* m_Name;
    int m_X, m_Y, m_Width, m_Height;
};

constexpr sDecorationArea DECORATION_AREAS[] = {{"Bal", 31, 235, 253, 162}, {"Jobb", 515, 235, 253, 162}};

void PlayScreenSound()
{
    if (cSoundServer* sounds = cSoundServer::GetIfExists())
        sounds->PlayEffect(SCREEN_SOUND, SCREEN_SOUND_VOLUME);
}
} // namespace

cSquadInfoScreen::cSquadInfoScreen() : cGameScreen("SquadInfo")
{
    BindScreen<&cSquadInfoScreen::OnActivate>(EventActivate);
    BindScreen<&cSquadInfoScreen::OnDeactivate>(EventDeactivate);
    BindScreen<&cSquadInfoScreen::OnLeaveRequested>(EventScreenSwitch);
    BindScreen<&cSquadInfoScreen::OnWorldDestroyed>(EventWorldDestroyed);

    BindControl<&cSquadInfoScreen::OnBackButton>("BackButton", EventButtonPressed);
    BindControl<&cSquadInfoScreen::OnAssignHero>("Button1", EventButtonPressed);
    BindControl<&cSquadInfoScreen::OnDismissHero>("Button2", EventButtonPressed);
    BindControl<&cSquadInfoScreen::OnPrevHero>("Button3", EventButtonPressed);
    BindControl<&cSquadInfoScreen::OnNextHero>("Button4", EventButtonPressed);
    BindControl<&cSquadInfoScreen::OnPrevGroup>("Button5", EventButtonPressed);
    BindControl<&cSquadInfoScreen::OnNextGroup>("Button6", EventButtonPressed);
    BindControl<&cSquadInfoScreen::DrawInfoPage>("Draw", EventDraw);
    BindControl<&cSquadInfoScreen::OnNameEditStart>("GroupName", EventFocusGained);
    BindControl<&cSquadInfoScreen::OnNameEditEnd>("GroupName", EventFocusLost);
    BindControl<&cSquadInfoScreen::OnNameEntered>("GroupName", EventValueChanged);
    BindControl<&cSquadInfoScreen::OnNameEscape>("GroupName", EventEscape);
    m_pNameField = RequireControl<cVellocEditField>("GroupName");
    for (const char* text : {"InfoText", "HeroText", "HeroName"})
        RequireControl<cVellocText>(text);
    RequireControl("ScrollBar");

    m_pBackModel = cGuiHelper::LoadScreenModel(BACK_MODEL, m_Screen);
}

cSquadInfoScreen::~cSquadInfoScreen()
{
    AnimTimerServer().RemoveAll(this);
    GameTimerServer().RemoveAll(this);
}

cGroup* cSquadInfoScreen::GetShownGroup() const
{
    return FindProductByID<cGroup>(m_ShownGroupID);
}

cHero* cSquadInfoScreen::GetChosenHero() const
{
    if (m_HeroIndex < 0 || m_HeroIndex >= static_cast<int>(m_Heroes.size()))
        return nullptr;
    return FindProductByID<cHero>(m_Heroes[static_cast<size_t>(m_HeroIndex)]);
}

void cSquadInfoScreen::OnActivate()
{
    m_pShipModel.reset();
    m_ShownGroupID = m_LastGroupID = 0;
    m_GroupIndex = 0;
    m_HeroIndex = -1;
    m_bSlidingIn = true;
    m_bLeaving = m_bLeft = m_bSlidIn = false;
    m_bFollowSelection = true;
    m_bCameraSaved = false;
    m_bZoomOutSwitchedOff = false;
    m_ShownTexts.clear();

    RefreshGroupList();
    // With no squad to show the refresh has gone back to the star map.
    if (!IsActive())
        return;
    if (const cGroup* group = GetShownGroup())
        SetNameField(group->GetTranslatedClassAndName());

    AnimTimerServer().RemoveAll(this);
    AnimTimerServer().Add(MakeCallback<&cSquadInfoScreen::RefreshBackButton>(this), CHANNEL_ANIM_5HZ);
    AnimTimerServer().Add(MakeCallback<&cSquadInfoScreen::Refresh60fps>(this), CHANNEL_ANIM_60HZ);
    ResetTracks();
    m_LogoBasePos = {0, 0, -140};
    m_LogoOffset = {0, 0, -160};
    m_LogoTargetOffset = {0, 0, 0};
    m_LogoSpeed = {1, 10, 1};
    if (m_pBackModel)
    {
        cGuiHelper::SetTrackPercent(*m_pBackModel, "back", 0);
        cGuiHelper::SetTrack(m_Tracks, m_pBackModel.get(), TRACK_BACK, cInterfaceTrack::FORWARD, 1);
    }
    AddDecorationAreas();

    cStarmapScreen& map = cStarmapScreen::Get();
    if (ViewModes().m_ZoomOut)
    {
        map.ToggleZoomOutMode(false);
        m_bZoomOutSwitchedOff = true;
    }
    SaveCamera();
    if (const cGroup* selected = KindCast<cGroup>(cStarmapScreen::FirstSelectedOnMap()))
        map.m_SquadInfoText = selected->m_Name;
    PlayScreenSound();

    GameTimerServer().RemoveAll(this);
    const int channel = cGame::IsSinglePlayer() ? CHANNEL_EVERY_FRAME : CHANNEL_SKIP_20HZ_C;
    GameTimerServer().Add(MakeCallback<&cSquadInfoScreen::RefreshCamera>(this), channel);
}

void cSquadInfoScreen::ResetTracks()
{
    for (int i = 0; i < TRACK_COUNT; ++i)
    {
        cInterfaceTrack& track = m_Tracks[static_cast<size_t>(i)];
        track = {};
        track.m_Forward = false;
        track.m_Name = TRACK_NAMES[i];
    }
    if (cModel* model = m_Screen->GetModel())
        for (const char* name : REWOUND_TRACKS)
            cGuiHelper::SetTrackTime(*model, name, 0);
}

void cSquadInfoScreen::AddDecorationAreas()
{
    for (const sDecorationArea& place : DECORATION_AREAS)
    {
        auto area = std::make_unique<cDesignArea>();
        area->m_Owner = m_Screen;
        area->m_Name = place.m_Name;
        area->m_X = place.m_X;
        area->m_Y = place.m_Y;
        area->m_Width = place.m_Width;
        area->m_Height = place.m_Height;
        area->m_Triggers = {{8, 8, 1.0f}, {5, 4, 1.0f}, {0, 2, 1.0f}};
        cDesignAreas::Get().Add(std::move(area));
    }
}

void cSquadInfoScreen::SaveCamera()
{
    const cCameraEntity* camera = cGuiHelper::GameCamera();
    if (!camera)
        return;
    m_SavedCameraView = cGuiHelper::AimedCameraView(*camera);
    m_bCameraSaved = true;
}

void cSquadInfoScreen::RestoreCamera() const
{
    if (cCameraEntity* camera = cGuiHelper::GameCamera())
        cGuiHelper::GlideCameraBack(*camera, m_SavedCameraView);
}

void cSquadInfoScreen::OnBackButton()
{
    cGuiHelper::Get().RequestScreenDeferred(SCREEN_STARMAP);
}

void cSquadInfoScreen::OnLeaveRequested()
{
    m_bLeaving = true;
    m_bSlidingIn = false;
    if (m_pBackModel)
        cGuiHelper::SetTrack(m_Tracks, m_pBackModel.get(), TRACK_BACK, cInterfaceTrack::BACKWARD, 1);
    m_LogoTargetOffset = {0, 0, -170};
    PlayScreenSound();
}

void cSquadInfoScreen::OnDeactivate()
{
    m_pShipModel.reset();
    m_ShownGroupID = m_LastGroupID = 0;
    m_Logos.HideAll();
    cDesignAreas::Get().RemoveAll();
    // An activation that found no squad went back before it saved the camera.
    if (std::exchange(m_bCameraSaved, false))
        RestoreCamera();
    if (std::exchange(m_bZoomOutSwitchedOff, false))
        if (cStarmapScreen* map = cStarmapScreen::GetIfExists())
            map->ToggleZoomOutMode(false);
    AnimTimerServer().RemoveAll(this);
    GameTimerServer().RemoveAll(this);
}

void cSquadInfoScreen::OnWorldDestroyed()
{
    m_pShipModel.reset();
    m_ShownGroupID = m_LastGroupID = 0;
    m_Groups.clear();
    m_Heroes.clear();
    m_bCameraSaved = false;
    AnimTimerServer().RemoveAll(this);
    GameTimerServer().RemoveAll(this);
}

void cSquadInfoScreen::CloseScreen()
{
    AnimTimerServer().RemoveAll(this);
    if (m_Screen)
        m_Screen->Deactivate();
}

void cSquadInfoScreen::RefreshGroupList()
{
    if (m_bLeaving || m_bLeft)
        return;
    m_Groups.clear();
    const cEmpire* own = cWorld::GetIfExists() ? cWorld::Get().GetOwnEmpire() : nullptr;
    const cAIManager* manager = cAIManager::GetIfExists();
    if (own && manager)
        for (const int sizeClass : LISTED_SIZE_CLASSES)
            for (int i = 0; i < manager->GetEmpireGroupCount(*own); ++i)
            {
                const cGroup* group = manager->GetEmpireGroup(*own, i);
                if (group && !group->m_Hidden && group->GetShipCount() > 0 && group->m_ClassSize == sizeClass)
                    m_Groups.push_back(group->GetID());
            }

    const cGroup* selected = KindCast<cGroup>(cStarmapScreen::FirstSelectedOnMap());
    if (m_bFollowSelection && !selected)
        m_bFollowSelection = false;
    // A shown squad that has lost its last ship, or is gone, is shown no longer.
    if (const cGroup* shown = GetShownGroup(); !shown || shown->GetShipCount() == 0)
        m_ShownGroupID = 0;

    if (m_bFollowSelection)
    {
        const auto found = std::ranges::find(m_Groups, selected->GetID());
        if (found != m_Groups.end() && *found != m_ShownGroupID)
            ShowGroup(*FindProductByID<cGroup>(*found), static_cast<int>(found - m_Groups.begin()));
        else if (found == m_Groups.end() && m_ShownGroupID == 0 && m_LastGroupID != 0)
            m_bFollowSelection = false;
    }
    if (!m_bFollowSelection)
    {
        const int count = static_cast<int>(m_Groups.size());
        m_GroupIndex = std::clamp(m_GroupIndex, 0, std::max(count - 1, 0));
        if (count == 0)
        {
            m_ShownGroupID = 0;
            // Deactivated first, so that the switch does not leave this screen over the star map when it is asked
            // for while the screen is being shown.
            if (IsActive())
                m_Screen->Deactivate();
            cGuiHelper::Get().RequestScreen(SCREEN_STARMAP);
            return;
        }
        if (m_Groups[static_cast<size_t>(m_GroupIndex)] != m_ShownGroupID)
            ShowGroup(*FindProductByID<cGroup>(m_Groups[static_cast<size_t>(m_GroupIndex)]), m_GroupIndex);
    }

    cGroup* shown = GetShownGroup();
    if (!shown)
    {
        if (m_LastGroupID != 0)
            m_pShipModel.reset();
        m_LastGroupID = 0;
        return;
    }
    if (shown->GetID() == m_LastGroupID)
        return;
    cGuiHelper::Get().FocusCameraOnEntity(*shown);
    if (shown->GetShipCount() > 1)
        CreateShipModel(*shown->GetFirstShip());
    else
        m_pShipModel.reset();
    m_LastGroupID = shown->GetID();
}

void cSquadInfoScreen::ShowGroup(cGroup& group, int index)
{
    m_ShownGroupID = group.GetID();
    m_GroupIndex = index;
    if (group.m_Hero)
    {
        m_HeroIndex = -1;
        RefreshHeroList();
    }
}

void cSquadInfoScreen::StepGroup(int step, int track)
{
    StartTrack(track, cInterfaceTrack::THERE_AND_BACK);
    m_bFollowSelection = false;
    const int count = static_cast<int>(m_Groups.size());
    if (count > 0)
    {
        if (m_GroupIndex < 0)
            m_GroupIndex = 0;
        else
            m_GroupIndex = (m_GroupIndex + step + count) % count;
    }
    RefreshGroupList();
    if (const cGroup* group = GetShownGroup())
        SetNameField(group->GetTranslatedClassAndName());
}

void cSquadInfoScreen::SetNameField(const CString& text)
{
    if (!m_pNameField)
        return;
    // The field shows its text as it stands: a name's game texts are put in words first.
    m_pNameField->SetText(cLanguageServer::Get().Translate(text));
    m_pNameField->MoveCaretToEnd();
}

void cSquadInfoScreen::OnNameEditStart()
{
    // The field shows the name in the player's words, and marks as he typed them, so that it holds no more bytes than
    // he typed; the group's own name changes only by the command.
    if (const cGroup* group = GetShownGroup(); group && group->m_Renamable)
        SetNameField(TypedText(cLanguageServer::Get().Translate(group->m_Name)));
}

void cSquadInfoScreen::OnNameEditEnd()
{
    if (const cGroup* group = GetShownGroup(); group && m_pNameField)
        SetNameField(group->GetTranslatedClassPrefix() + LiteralText(m_pNameField->GetText().Str()));
}

// The field takes Escape to give up its edit, before the game's keys see it; it then goes on to
// do what Escape does anywhere else on this screen.
void cSquadInfoScreen::OnNameEscape()
{
    if (cStarmapScreen* map = cStarmapScreen::GetIfExists())
        map->OnEscape();
}

void cSquadInfoScreen::OnNameEntered()
{
    const cGroup* group = GetShownGroup();
    if (!group || !group->m_Renamable || !m_pNameField)
        return;
    cMPApi::Get().Send(MakeRef<cChangeNameMessage>(group, m_pNameField->GetText()));
}

void cSquadInfoScreen::RefreshHeroList()
{
    m_Heroes.clear();
    const cEmpire* own = cWorld::GetIfExists() ? cWorld::Get().GetOwnEmpire() : nullptr;
    for (const cHero& hero : AllProducts<cHero>())
    {
        if (!own || hero.GetOwner() != own || !hero.IsAlive() || hero.m_AssignMode == HERO_POOL)
            continue;
        m_Heroes.push_back(hero.GetID());
        const cSpaceEntity* post = hero.GetAssignSpaceEntity();
        if (m_HeroIndex == -1 && post && post->GetID() == m_ShownGroupID && m_ShownGroupID != 0)
            m_HeroIndex = static_cast<int>(m_Heroes.size()) - 1;
    }
    const int count = static_cast<int>(m_Heroes.size());
    m_HeroIndex = std::min(m_HeroIndex, count - 1);
    if (m_HeroIndex == -1 && count > 0)
        m_HeroIndex = 0;
}

void cSquadInfoScreen::OnAssignHero()
{
    cHero* hero = GetChosenHero();
    const cGroup* group = GetShownGroup();
    if (!hero || !group)
        return;
    StartTrack(TRACK_ASSIGN, cInterfaceTrack::THERE_AND_BACK);
    HeroPosts::Assign(*hero, group->m_Hero, [hero, group] { hero->SendAssignToGroup(*group); });
}

void cSquadInfoScreen::OnDismissHero()
{
    const cHero* hero = GetChosenHero();
    if (!hero || hero->m_MainHero)
        return;
    m_DismissHeroID = hero->GetID();
    cMessageScreen::Get().Show("#iC_SQUAD_37#", cMessageScreen::KIND_YES_NO,
                               [this](int answer) { OnDismissAnswer(answer); });
}

void cSquadInfoScreen::OnDismissAnswer(int answer)
{
    const int heroID = std::exchange(m_DismissHeroID, 0);
    // Only a yes, while the screen is up, and for the hero that the question was about, while it is still listed;
    // the box that the program closes dismisses nobody.
    if (answer != cMessageScreen::RESULT_YES || !IsActive())
        return;
    RefreshHeroList();
    cHero* hero = HeroPosts::FindDismissable(m_Heroes, heroID);
    if (!hero)
        return;
    hero->SendDismiss();
    StartTrack(TRACK_DISMISS, cInterfaceTrack::THERE_AND_BACK);
    RefreshHeroList();
}

void cSquadInfoScreen::OnPrevHero()
{
    StartTrack(TRACK_PREVIOUS_HERO, cInterfaceTrack::THERE_AND_BACK);
    const int count = static_cast<int>(m_Heroes.size());
    if (count == 0)
        return;
    if (m_HeroIndex == -1)
        m_HeroIndex = 0;
    else
        m_HeroIndex = m_HeroIndex > 0 ? m_HeroIndex - 1 : count - 1;
}

void cSquadInfoScreen::OnNextHero()
{
    StartTrack(TRACK_NEXT_HERO, cInterfaceTrack::THERE_AND_BACK);
    const int count = static_cast<int>(m_Heroes.size());
    if (count == 0)
        return;
    if (m_HeroIndex == -1)
        m_HeroIndex = 0;
    else
        m_HeroIndex = m_HeroIndex < count - 1 ? m_HeroIndex + 1 : 0;
}

void cSquadInfoScreen::StartTrack(int index, uint32_t mode)
{
    if (cModel* model = m_Screen ? m_Screen->GetModel() : nullptr)
        cGuiHelper::SetTrack(m_Tracks, model, index, mode, 1);
}
