#include "game/GUI/Research/ResearchScreen.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Network/MPApi.h"
#include "COMMON/Scene/Lights/DirectionalLight.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/Sound/SoundServer.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocEvents.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/EntityAssistantClasses/NeededInventions.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/GUI/GeneralMessages.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/World.h"
#include "game/MultiPlayer/Commands/EconomyCommands.h"
#include "game/MultiPlayer/Commands/HeroCommands.h"
#include "game/Settings/DebugSwitches.h"

#include <algorithm>
#include <utility>

namespace
{
/// By area code: the button of the area, from 1, and the place of its emblem among the area models.
constexpr int AREA_BUTTONS[cResearchScreen::AREA_COUNT] = {1, 5, 4, 3, 6, 2, 7, 8};
constexpr int AREA_EMBLEMS[cResearchScreen::AREA_COUNT] = {6, 1, 4, 5, 2, 0, 3, 7};

/// In the order of m_pAreaModels.
constexpr const char* EMBLEM_FILES[cResearchScreen::AREA_COUNT] = {
    "gfx/interface/research/belso_logok/equipment.bmod", "gfx/interface/research/belso_logok/ion.bmod",
    "gfx/interface/research/belso_logok/missile.bmod",   "gfx/interface/research/belso_logok/planet.bmod",
    "gfx/interface/research/belso_logok/proton.bmod",    "gfx/interface/research/belso_logok/quantum.bmod",
    "gfx/interface/research/belso_logok/ship.bmod",      "gfx/interface/research/belso_logok/sociology.bmod"};

constexpr const char* BACK_MODEL = "gfx/interface/screenselect/back.bmod";
constexpr const char* SCREEN_SOUND = "RESEARCH_SCREEN";
constexpr const char* ROW_SOUND = "RESEARCH_ONINVENTION";
constexpr float SOUND_VOLUME = 100;
constexpr float RING_SPEED = 0.3F;
constexpr float BACK_SPEED = 3;
constexpr int EMBLEM_SHOWN_FIRST = 2;

void PlaySound(const char* name)
{
    if (cSoundServer* sounds = cSoundServer::GetIfExists())
        sounds->PlayEffect(name, SOUND_VOLUME);
}

cEmpire* OwnEmpire()
{
    const cWorld* world = cWorld::GetIfExists();
    return world ? world->GetOwnEmpire() : nullptr;
}

cInvention* ResearchOf(const cEmpire* empire)
{
    const cResearch* research = empire ? empire->GetResearch() : nullptr;
    return research ? research->m_CurrentInvention : nullptr;
}

/// The row of one list that stands level with the selected row of the other, or -1.
int RowLevelWith(const cVellocListBox& target, const cVellocListBox& other)
{
    const int row = std::min(target.m_TopLine + other.m_Cursor - other.m_TopLine, target.GetLineCount() - 1);
    return row < 0 ? cVellocListBox::NO_LINE : row;
}
} // namespace

cResearchScreen::cResearchScreen() : cGameScreen("Research")
{
    BindScreen<&cResearchScreen::OnActivate>(EventActivate);
    BindScreen<&cResearchScreen::OnDeactivate>(EventDeactivate);
    BindScreen<&cResearchScreen::OnCloseRequest>(EventScreenSwitch);
    BindScreen<&cResearchScreen::OnWorldDestroyed>(EventWorldDestroyed);
    m_pInventionList1 = RequireControl<cVellocListBox>("InventionList1");
    m_pInventionList2 = RequireControl<cVellocListBox>("InventionList2");
    m_pEmpireText = RequireControl<cVellocText>("EmpireText");
    m_pDescText = RequireControl<cVellocText>("DescText");
    m_pResearchedText = RequireControl<cVellocText>("ResearchedText");
    for (const char* name :
         {"StartStopButton", "EmpireButtonUp", "EmpireButtonDown", "ExitButton", "BackButton", "Button1", "Button2",
          "Button3", "Button4", "Button5", "Button6", "Button7", "Button8", "CircleButton", "ResearchedButton", "Draw"})
        RequireControl(name);

    m_pLamp = std::make_unique<cDirectionalLight>("ResearchLampa");
    m_pLamp->SetDiffuse(frgba{1, 1, 1, 1});
    m_pLamp->SetSpecular(frgba{1, 1, 1, 1});
    m_pLamp->SetDirection(tVec3<float>{0.3F, 1, 1}.Normalized());
    if (m_Screen)
        m_pLamp->SetScene(m_Screen->m_Scene.get());

    for (int i = 0; i < AREA_COUNT; ++i)
        m_pAreaModels[static_cast<size_t>(i)] = cBMODLoader::Load<cDynamicModel>(EMBLEM_FILES[i]);
    m_pBackModel = cBMODLoader::Load<cDynamicModel>(BACK_MODEL);
    if (m_Screen)
        m_pBackModel->SetScene(m_Screen->m_Scene.get());
}

cResearchScreen::~cResearchScreen()
{
    HideLogos();
    AnimTimerServer().RemoveAll(this);
}

int cResearchScreen::ButtonOfArea(int area)
{
    return area >= 0 && area < AREA_COUNT ? AREA_BUTTONS[area] : 0;
}

int cResearchScreen::EmblemOfArea(int area)
{
    return area >= 0 && area < AREA_COUNT ? AREA_EMBLEMS[area] : -1;
}

void cResearchScreen::OnActivate()
{
    m_nShownEmpire = 0;
    cInvention* preselected = m_pSelectedInvention;
    // The player went to the tree to look at what he picked there: the research under way would hide it.
    cInvention* current = std::exchange(m_bPickedOnTree, false) && preselected ? nullptr : ResearchOf(OwnEmpire());
    if (current)
    {
        m_pSelectedInvention = current;
        m_strSelectedName = current->GetName();
        preselected = current;
    }
    BindControls();
    FillInventionLists();
    AnimTimerServer().Add(MakeCallback<&cResearchScreen::Refresh60>(this), CHANNEL_ANIM_60HZ, 1, 1.0F);
    AnimTimerServer().Add(MakeCallback<&cResearchScreen::Refresh5>(this), CHANNEL_ANIM_5HZ, 1, 1.0F);
    BindControl<&cResearchScreen::DrawPage>("Draw", EventDraw);
    StartOpening();
    for (cVellocListBox* list : {m_pInventionList1, m_pInventionList2})
        if (list)
        {
            list->m_Lines.clear();
            list->m_Values.clear();
            list->m_Data.clear();
            list->m_Cursor = cVellocListBox::NO_LINE;
            list->SetTopLine(0);
            list->UpdateScrollBar();
        }
    m_nAreaModel = EMBLEM_SHOWN_FIRST;
    cGuiHelper::SetTrack(m_Tracks, m_pAreaModels[EMBLEM_SHOWN_FIRST].get(), TRACK_EMBLEM,
                         cInterfaceTrack::FORWARD | cInterfaceTrack::LOOP, 1);
    cGuiHelper::SetTrackPercent(*m_pBackModel, "back", 0);
    cGuiHelper::SetTrack(m_Tracks, m_pBackModel.get(), TRACK_BACK, cInterfaceTrack::FORWARD, BACK_SPEED);
    if (!preselected)
    {
        m_bReselect = false;
        const int area = m_nArea;
        m_nArea = NO_AREA;
        if (ButtonOfArea(area) != 0)
            ChooseArea(area);
    }
    else
    {
        m_bReselect = true;
        SelectInvention(preselected);
    }
    m_nShownButtonState = BUTTON_NONE_APPLIED;
    UpdateEmpires(true);
    PlaySound(SCREEN_SOUND);
}

void cResearchScreen::BindControls()
{
    BindControl<&cResearchScreen::StartStopResearch>("StartStopButton", EventButtonPressed);
    BindControl<&cResearchScreen::PreviousEmpire>("EmpireButtonUp", EventButtonPressed);
    BindControl<&cResearchScreen::NextEmpire>("EmpireButtonDown", EventButtonPressed);
    BindControl<&cResearchScreen::Exit>("ExitButton", EventButtonPressed);
    BindControl<&cResearchScreen::Exit>("BackButton", EventButtonPressed);
    BindControl<&cResearchScreen::OnButton1>("Button1", EventButtonPressed);
    BindControl<&cResearchScreen::OnButton2>("Button2", EventButtonPressed);
    BindControl<&cResearchScreen::OnButton3>("Button3", EventButtonPressed);
    BindControl<&cResearchScreen::OnButton4>("Button4", EventButtonPressed);
    BindControl<&cResearchScreen::OnButton5>("Button5", EventButtonPressed);
    BindControl<&cResearchScreen::OnButton6>("Button6", EventButtonPressed);
    BindControl<&cResearchScreen::OnButton7>("Button7", EventButtonPressed);
    BindControl<&cResearchScreen::OnButton8>("Button8", EventButtonPressed);
    BindControl<&cResearchScreen::OnCircleButton>("CircleButton", EventButtonPressed);
    BindControl<&cResearchScreen::SelectCurrentResearch>("ResearchedButton", EventButtonPressed);
    BindHotKey<&cResearchScreen::ResearchNow>("ResearchNow", EventKeyPressed);
    BindHotKey<&cResearchScreen::StartStopResearch>("ResearchStartStop", EventKeyPressed);
    BindHotKey<&cResearchScreen::AddToQueue>("Add2Queue", EventKeyPressed);
    BindHotKey<&cResearchScreen::ClearQueue>("ClearQueue", EventKeyPressed);
    BindHotKey<&cResearchScreen::AddToDiplomatMission>("Add2DiplomatMission", EventKeyPressed);
    BindHotKey<&cResearchScreen::FocusLeftList>("LeftPanel", EventKeyPressed);
    BindHotKey<&cResearchScreen::FocusRightList>("RightPanel", EventKeyPressed);
    BindControl<&cResearchScreen::OnLeftListClick>("InventionList1", EventButtonPressed);
    BindControl<&cResearchScreen::OnRightListClick>("InventionList2", EventButtonPressed);
}

void cResearchScreen::OnCloseRequest()
{
    m_bOpening = false;
    m_bClosing = true;
    cGuiHelper::SetTrack(m_Tracks, m_pBackModel.get(), TRACK_BACK, cInterfaceTrack::BACKWARD, BACK_SPEED);
    m_nSelectedSide = m_nActiveSide;
    PlaySound(SCREEN_SOUND);
}

void cResearchScreen::OnDeactivate()
{
    AnimTimerServer().RemoveAll(this);
    HideLogos();
}

void cResearchScreen::OnWorldDestroyed()
{
    m_pSelectedInvention = nullptr;
    m_bPickedOnTree = false;
    m_pShownEmpire = nullptr;
    m_bReselect = false;
    m_Empires.clear();
}

// Orders.

bool cResearchScreen::ShowsOwnEmpire() const
{
    const cEmpire* own = OwnEmpire();
    return own && m_pShownEmpire == own;
}

bool cResearchScreen::IsOwnInvention(const cInvention* invention) const
{
    // The selection may stay another empire's when its page is left; orders never reach that empire.
    const cEmpire* own = OwnEmpire();
    return invention && own && invention->GetOwner() == own;
}

void cResearchScreen::SendStart(const cInvention& invention, int action) const
{
    cMPApi::Get().Send(MakeRef<cStartInvention>(&invention, action));
}

void cResearchScreen::StartStopResearch()
{
    if (!ShowsOwnEmpire())
        return;
    const cEmpire* own = OwnEmpire();
    for (const cInvention& invention : AllProducts<cInvention>())
        if (invention.GetOwner() == own && invention.m_State == INVENTION_UNDER_RESEARCH)
        {
            SendStart(invention, cStartInvention::STOP);
            return;
        }
    if (IsOwnInvention(m_pSelectedInvention))
    {
        if (m_pSelectedInvention->CanStartResearch())
            SendStart(*m_pSelectedInvention, cStartInvention::START);
        else if (const CString why = WhyResearchCannotStart(*m_pSelectedInvention); !why.IsEmpty())
            cGeneralMessages::Get().ShowText(why, {});
    }
    if (cGuiHelper::IsTrackIdle(m_Tracks, TRACK_MIDDLE_RING))
        cGuiHelper::SetTrack(m_Tracks, m_Screen->GetModel(), TRACK_MIDDLE_RING, cInterfaceTrack::THERE_AND_BACK, 1);
}

CString cResearchScreen::WhyResearchCannotStart(const cInvention& invention)
{
    const cEmpire* owner = invention.GetOwner();
    if (!owner || invention.m_State == INVENTION_UNDER_RESEARCH || invention.CanStartResearch())
        return {};
    if (invention.m_State == INVENTION_RESEARCHED)
        return "#iC_RES_08#";
    if (invention.m_State != INVENTION_RESEARCHABLE)
        return "#iC_RES_09#";
    return CStringFormat("#iC_RES_10#: %d/%.0f", invention.GetResearchPrice(),
                         static_cast<double>(std::max(owner->m_ResearchPoints, 0.0F)));
}

CString cResearchScreen::DescribeNeeds(const cInvention& invention)
{
    if (invention.m_State == INVENTION_RESEARCHED)
        return {};
    CString sets;
    for (const cNeededInventions* set : invention.UnmetPrerequisites())
    {
        CString alternatives;
        for (const cInvention* needed : {set->m_Invention1, set->m_Invention2, set->m_Invention3, set->m_Invention4})
            if (needed)
                alternatives += (alternatives.IsEmpty() ? "" : " #iTOOL_222# ") + needed->GetName();
        if (!alternatives.IsEmpty())
            sets += (sets.IsEmpty() ? "" : ", ") + alternatives;
    }
    return sets.IsEmpty() ? CString() : "#c255,208,128,255##iTOOL_221#: " + sets;
}

void cResearchScreen::AddToQueue()
{
    if (!ShowsOwnEmpire() || !IsOwnInvention(m_pSelectedInvention))
        return;
    cResearch& research = *m_pShownEmpire->GetResearch();
    if (const int place = research.FindInQueue(m_pSelectedInvention); place >= 0)
    {
        research.RemoveInvention(place, true);
        return;
    }
    if (static_cast<int>(research.m_Queue.size()) >= QUEUE_LIMIT ||
        m_pSelectedInvention->m_State == INVENTION_RESEARCHED)
        return;
    const bool wasEmpty = research.m_Queue.empty();
    research.m_Queue.push_back(m_pSelectedInvention);
    if (wasEmpty && !research.m_CurrentInvention)
        StartStopResearch();
}

void cResearchScreen::ClearQueue()
{
    if (!ShowsOwnEmpire())
        return;
    cResearch& research = *m_pShownEmpire->GetResearch();
    while (!research.m_Queue.empty())
        research.RemoveInvention(0, false);
    cGeneralMessages::Get().ShowText("#iGAMESTUFF_012#", {});
}

void cResearchScreen::AddToDiplomatMission()
{
    if (!ShowsOwnEmpire() || !IsOwnInvention(m_pSelectedInvention) ||
        m_pSelectedInvention->m_State != INVENTION_RESEARCHED)
        return;
    cMPApi::Get().Send(MakeRef<cDiplomatMissionInvention>(m_pShownEmpire, m_pSelectedInvention->GetStringID()));
}

void cResearchScreen::ResearchNow()
{
    // A developer's shortcut, which changes the invention on this machine alone: never in a network game.
    const bool networkGame = cGame::Exists() && cGame::Get().IsNetworkSession();
    if (m_pSelectedInvention && DebugDisplayMode > 0 && !networkGame)
        m_pSelectedInvention->SetState(INVENTION_RESEARCHED, true, false);
}

// Selection and navigation.

void cResearchScreen::SelectInvention(cInvention* invention)
{
    if (!invention)
        return;
    m_nArea = NO_AREA;
    if (ButtonOfArea(invention->m_Area1) != 0)
        ChooseArea(invention->m_Area1);
    if (invention->m_Area2 == SIDE_LEFT || invention->m_Area2 == SIDE_RIGHT)
        m_strSelectedName = invention->GetName();
    m_pSelectedInvention = invention;
}

void cResearchScreen::SelectCurrentResearch()
{
    if (ShowsOwnEmpire())
        SelectInvention(ResearchOf(m_pShownEmpire));
}

void cResearchScreen::OnLeftListClick()
{
    ClickList(SIDE_LEFT);
}

void cResearchScreen::OnRightListClick()
{
    ClickList(SIDE_RIGHT);
}

void cResearchScreen::FocusLeftList()
{
    FocusList(SIDE_LEFT);
}

void cResearchScreen::FocusRightList()
{
    FocusList(SIDE_RIGHT);
}

std::pair<cVellocListBox*, cVellocListBox*> cResearchScreen::ListAndOther(int side) const
{
    if (side == SIDE_LEFT)
        return {m_pInventionList1, m_pInventionList2};
    return {m_pInventionList2, m_pInventionList1};
}

void cResearchScreen::ClickList(int side)
{
    const auto [list, other] = ListAndOther(side);
    if (!list || list->GetLineCount() == 0)
        return;
    PlaySound(ROW_SOUND);
    m_nActiveSide = side;
    if (other)
        other->m_Cursor = cVellocListBox::NO_LINE;
}

void cResearchScreen::FocusList(int side)
{
    const auto [list, other] = ListAndOther(side);
    if (!list || !other || list->GetLineCount() == 0)
        return;
    cVelloc::Get()->SetFocusSilently(list);
    if (list->m_Cursor != cVellocListBox::NO_LINE)
        return;
    m_nActiveSide = side;
    list->m_Cursor = RowLevelWith(*list, *other);
    other->m_Cursor = cVellocListBox::NO_LINE;
}

void cResearchScreen::StepEmpire(int step, int track)
{
    cGuiHelper::SetTrack(m_Tracks, m_Screen->GetModel(), track, cInterfaceTrack::FORWARD, 1);
    if (cGuiHelper::IsTrackIdle(m_Tracks, TRACK_MIDDLE_RING))
        cGuiHelper::SetTrack(m_Tracks, m_Screen->GetModel(), TRACK_INNER_RING, cInterfaceTrack::FORWARD, RING_SPEED);
    if (m_Empires.empty())
        return;
    const int count = static_cast<int>(m_Empires.size());
    m_nShownEmpire = (m_nShownEmpire + step + count) % count;
    if (m_nShownEmpire < 0 || m_nShownEmpire >= count)
        m_nShownEmpire = 0;
    m_pShownEmpire = m_Empires[static_cast<size_t>(m_nShownEmpire)];
}

void cResearchScreen::PreviousEmpire()
{
    StepEmpire(-1, TRACK_EMPIRE_UP);
}

void cResearchScreen::NextEmpire()
{
    StepEmpire(1, TRACK_EMPIRE_DOWN);
}

void cResearchScreen::Exit()
{
    cGuiHelper::Get().RequestScreenDeferred(SCREEN_STARMAP);
}

void cResearchScreen::OnCircleButton()
{
    cGuiHelper::Get().RequestScreenFromMap(SCREEN_TECH_TREE);
}
