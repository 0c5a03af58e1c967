#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Scene/Models/BaseModel.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/World.h"
#include "game/Settings/DebugSwitches.h"

#include <algorithm>

// The fold-out start menu: press the start button, keep the left button down, move onto a member, which lights up,
// and release over it to open its screen. Its pieces are tracks of the menu's model, played by the track records.

namespace
{
constexpr int MEMBER_COUNT = 5;
constexpr uint32_t TRACK_FORWARD = cInterfaceTrack::FORWARD;
constexpr uint32_t TRACK_BACKWARD = cInterfaceTrack::BACKWARD;

struct cMember
{
    const char* m_FoldOut;
    int m_Record;
    const char* m_Highlight;
};

constexpr std::array<cMember, MEMBER_COUNT> MEMBERS = {{
    {"planet", 6, "planet_aktiv"},
    {"squad", 5, "squad_aktiv"},
    {"research", 4, "research_aktiv"},
    {"empire", 3, "empire_aktiv"},
    {"options", 2, "options_aktiv"},
}};

constexpr std::array<const char*, cStarmapScreen::TRACK_COUNT - 1> TRACK_NAMES = {
    "feny1",         "screens",       "options",       "empire",         "research",    "squad",        "planet",
    "screens_aktiv", "options_aktiv", "empire_aktiv",  "research_aktiv", "squad_aktiv", "planet_aktiv", "nyilik",
    "ketgomb_scale", "accept_aktiv",  "decline_aktiv", "ok_scale",       "ok_aktiv"};

} // namespace

void cStarmapScreen::ResetTracks()
{
    for (cInterfaceTrack& record : m_Tracks)
        record = {};
    for (size_t i = 0; i < TRACK_NAMES.size(); ++i)
    {
        m_Tracks[i].m_Name = TRACK_NAMES[i];
        m_Tracks[i].m_Model = m_PanelModel.get();
    }
    m_BlinkPhase = 0;
}

void cStarmapScreen::PlayTrack(int index, uint32_t mode)
{
    cGuiHelper::SetTrack(m_Tracks, m_PanelModel.get(), index, mode, 1.0f);
}

void cStarmapScreen::SetTrackPercent(const char* track, float percent)
{
    if (m_PanelModel)
        cGuiHelper::SetTrackPercent(*m_PanelModel, track, percent);
}

void cStarmapScreen::ShowStartMenuModel()
{
    if (!m_PanelModel)
        return;
    for (const char* track : {"screens", "options", "empire", "research", "squad", "planet"})
        SetTrackPercent(track, 0);
    m_PanelModel->SetHidden(false);
    PlayTrack(1, TRACK_FORWARD);
}

cVellocControl* cStarmapScreen::MemberButton(int member) const
{
    return m_Screen ? m_Screen->FindControl(CStringFormat("StartMenuMemberButton%d", member)) : nullptr;
}

int cStarmapScreen::MemberUnderCursor() const
{
    if (!m_Screen)
        return 0;
    const tVec2<int> mouse = MouseState().GetWholePosition();
    const cVellocControl* under = m_Screen->GetControlAt(mouse.x, mouse.y);
    for (int member = 1; member <= MEMBER_COUNT; ++member)
        if (under && under == MemberButton(member))
            return member;
    return 0;
}

void cStarmapScreen::OnStartMenuButton()
{
    if (MouseState().m_Held.m_Right || MouseState().m_Held.m_Middle || m_StartMenuOpen)
        return;
    m_StartMenuOpen = true;
    m_StartMenuSquad = m_StartMenuPlanet = false;
    const cSpaceEntity* first = GetSelected(0);
    for (int member = 1; member <= MEMBER_COUNT; ++member)
    {
        cVellocControl* button = MemberButton(member);
        if (!button)
            continue;
        if (member >= 3)
        {
            button->Show();
            continue;
        }
        if (!first)
            continue;
        button->Hide();
        const cEmpire* human = cEmpire::GetOwnerlessEmpire();
        if (member == 1 && KindCast<cPlanet>(first) && first->GetOwner() != human)
        {
            button->Show();
            m_StartMenuPlanet = true;
        }
        if (member == 2 && KindCast<cGroup>(first) && first->GetOwner() == cStarmapScreen::OwnEmpire())
        {
            button->Show();
            m_StartMenuSquad = true;
        }
    }
    for (int record : {2, 3, 4})
        PlayTrack(record, TRACK_FORWARD);
    if (m_StartMenuSquad)
        PlayTrack(5, TRACK_FORWARD);
    if (m_StartMenuPlanet)
        PlayTrack(6, TRACK_FORWARD);
}

void cStarmapScreen::CloseStartMenu()
{
    if (!m_StartMenuOpen)
        return;
    for (int record : {2, 3, 4})
        PlayTrack(record, TRACK_BACKWARD);
    if (m_StartMenuSquad)
        PlayTrack(5, TRACK_BACKWARD);
    if (m_StartMenuPlanet)
        PlayTrack(6, TRACK_BACKWARD);
    for (int member = 1; member <= MEMBER_COUNT; ++member)
        if (cVellocControl* button = MemberButton(member))
            button->Hide();
    // The members' lights stand where the members were and do not fold away with them: the one that a choice left
    // lit would glow on over the map, as long as no later hold lit another.
    for (const cMember& member : MEMBERS)
        SetTrackPercent(member.m_Highlight, 0);
    m_StartMenuOpen = false;
}

void cStarmapScreen::UpdateStartMenu()
{
    // The editors cover the map's panels, the plate of this button among them: its caption alone would stand over
    // their panels, and open the menu under them.
    if (cVellocControl* button = m_Screen ? m_Screen->FindControl("StartMenuButton") : nullptr)
    {
        if (m_ScreenshotMode || IsScreenActive("Editor") || IsScreenActive("EffectEditor"))
            button->Hide();
        else
            button->Show();
    }
    SetTrackPercent("screens_aktiv", 0);
    if (m_Screen)
    {
        const tVec2<int> mouse = MouseState().GetWholePosition();
        const cVellocControl* under = m_Screen->GetControlAt(mouse.x, mouse.y);
        if (under && under->m_Name == "StartMenuButton")
            SetTrackPercent("screens_aktiv", 100);
    }
    if (!m_StartMenuOpen)
        return;
    if (MouseState().m_Held.m_Left)
        HighlightStartMenuMember();
    else if (const int member = MemberUnderCursor())
    {
        RunStartMenuMember(member);
        CloseStartMenu();
    }
    UpdateStartMenuOffer();
}

void cStarmapScreen::HighlightStartMenuMember()
{
    if (!cGuiHelper::IsTrackIdle(m_Tracks, 2))
        return;
    for (const char* track : {"options_aktiv", "empire_aktiv", "research_aktiv"})
        SetTrackPercent(track, 0);
    if (m_StartMenuSquad)
        SetTrackPercent("squad_aktiv", 0);
    if (m_StartMenuPlanet)
        SetTrackPercent("planet_aktiv", 0);
    const int member = MemberUnderCursor();
    if (member == 0 || (member == 1 && !m_StartMenuPlanet) || (member == 2 && !m_StartMenuSquad))
        return;
    SetTrackPercent(MEMBERS[static_cast<size_t>(member - 1)].m_Highlight, 100);
}

void cStarmapScreen::RunStartMenuMember(int member)
{
    const cSpaceEntity* first = GetSelected(0);
    cGuiHelper& helper = cGuiHelper::Get();
    switch (member)
    {
    case 1:
        if (KindCast<cPlanet>(first))
            helper.RequestScreenFromMap(SCREEN_PLANET_INFO);
        break;
    case 2:
        if (KindCast<cGroup>(first) && (first->GetOwner() == cStarmapScreen::OwnEmpire() || DebugDisplayMode > 0))
            helper.RequestScreenFromMap(SCREEN_SQUAD_INFO);
        break;
    case 3:
        helper.RequestScreenFromMap(SCREEN_RESEARCH);
        break;
    case 4:
        helper.RequestScreenFromMap(SCREEN_EMPIRE_INFO);
        break;
    default:
        RequestOptionsScreen();
        break;
    }
}

void cStarmapScreen::UpdateStartMenuOffer()
{
    bool planet = false;
    bool squad = false;
    for (int i = 0; i < GetSelectedCount(); ++i)
    {
        const cSpaceEntity* entity = GetSelected(i);
        planet = planet || KindCast<cPlanet>(entity);
        squad = squad || (KindCast<cGroup>(entity) &&
                          (entity->GetOwner() == cStarmapScreen::OwnEmpire() || DebugDisplayMode > 0));
    }
    auto show = [this](int member, bool shown) {
        if (cVellocControl* button = MemberButton(member))
        {
            if (shown)
                button->Show();
            else
                button->Hide();
        }
    };
    if (!squad)
    {
        SetTrackPercent("squad", 0);
        m_StartMenuSquad = false;
        show(2, false);
    }
    else if (!m_StartMenuSquad)
    {
        SetTrackPercent("squad", 100);
        m_StartMenuSquad = true;
        show(2, true);
    }
    if (!planet)
    {
        SetTrackPercent("planet", 0);
        m_StartMenuPlanet = false;
        show(1, false);
    }
    else if (!m_StartMenuPlanet && !(m_StartMenuSquad && !cGuiHelper::IsTrackIdle(m_Tracks, 6)))
    {
        SetTrackPercent("planet", 100);
        m_StartMenuPlanet = true;
        show(1, true);
    }
}
