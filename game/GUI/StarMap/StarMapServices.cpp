#include "COMMON/Velloc/Velloc.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/Planet.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/StarMap/3dPosSelector.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/World.h"

// What the rest of the star map and the game ask of it: following, forgetting an entity that goes, the hand-switched
// animation mode, the screenshot mode and finding entities by name.

namespace
{
constexpr float FOLLOW_SPEED = 60;
} // namespace

void cStarmapScreen::SetFollowedEntity(cSpaceEntity* entity)
{
    if (KindCast<cPlanet>(entity) || entity == m_FollowedEntity)
        return;
    if (m_FollowedEntity)
        m_FollowedEntity->GetEvents().Remove<&cStarmapScreen::OnFollowedEntityChanged>(ENTITY_EVENT_CHANGED, this);
    m_FollowedEntity = entity;
    m_FollowMode = 1;
    cCameraEntity* camera = WorldCamera();
    if (!entity)
    {
        if (camera)
            camera->m_FollowedEntity = nullptr;
        m_FollowMode = 0;
        return;
    }
    if (camera)
        camera->m_FollowedEntity = entity;
    entity->GetEvents().Add(cEvent::Make<&cStarmapScreen::OnFollowedEntityChanged>(ENTITY_EVENT_CHANGED, this, entity));
    if (camera && m_MouseMode != MOUSE_SYSTEM_LIST && m_MouseMode != MOUSE_SQUAD_LIST && camera->m_CameraMode == 0)
        camera->SetPosTarget(entity->GetCenterPosition(), FOLLOW_SPEED);
}

void cStarmapScreen::ForgetEntity(const cEntity& entity)
{
    // Everything the map holds from one input pass to another must let go, or a release would select freed memory.
    auto forget = [&entity](auto*& held) {
        if (held && static_cast<const cEntity*>(held) == &entity)
            held = nullptr;
    };
    forget(m_PickedEntity);
    if (!m_PickedEntity)
        m_PickPending = false;
    forget(m_BoxShip);
    forget(m_HoverEntity);
    if (m_HintInputs.m_Hover == &entity || m_HintInputs.m_FirstShip == &entity)
        m_HintInputs = {};
    forget(m_ListChosenPlanet);
    forget(m_ListChosenSquad);
    forget(m_ListHoverSquad);
    forget(m_ListHoverShip);
    forget(m_ListHoverPlanet);
    if (m_FollowedEntity == &entity)
    {
        m_FollowedEntity = nullptr;
        m_FollowMode = 0;
    }
    m_Selection.RemoveIf([&entity](cSpaceEntity* entry) { return entry == &entity; });
    std::erase(m_Watched, &entity);
    for (cLabelHit& hit : m_LabelHits)
        forget(hit.m_Entity);
    if (c3dPosSelector* selector = c3dPosSelector::GetIfExists())
        forget(selector->m_SnapTarget);
}

void cStarmapScreen::CancelPointChoice()
{
    // Only the point choice is undone: the cursor works the forced-move and redirect modes out anew every frame, and
    // a list choice must be closed by its own EndListChoice, which a bare return to the plain mode would skip.
    if (m_MouseMode == MOUSE_CHOOSE_POINT)
        c3dPosSelector::Get().Stop();
}

void cStarmapScreen::ToggleAnimModeByKey()
{
    // The animation mode clears the groups' checked visibility flags and sets the game speed, so in a network game
    // only scripts and the end of a level may change it.
    if (!cGame::IsSinglePlayer())
        return;
    m_AnimModeByKey = !m_AnimMode;
    if (cWorld* world = cWorld::GetIfExists())
        world->SetAnimMode(!m_AnimMode);
    else
        SetAnimMode(!m_AnimMode, false);
}

void cStarmapScreen::ToggleScreenShotMode()
{
    m_ScreenshotMode = !m_ScreenshotMode;
    if (m_ScreenshotMode)
        HidePanels();
    else
        ShowPanels();
    const auto setShown = [this](const CString& name) {
        if (cVellocControl* control = m_Screen ? m_Screen->FindControl(name) : nullptr)
        {
            if (m_ScreenshotMode)
                control->Hide();
            else
                control->Show();
        }
    };
    setShown("StartMenuButton");
    for (int i = 1; i <= SQUAD_BUTTON_COUNT; ++i)
        setShown(CStringFormat("SquadButton%d", i));
}

void cStarmapScreen::FocusCameraOnEntity(cSpaceEntity* entity, bool far)
{
    if (!entity)
        return;
    if (far)
        cGuiHelper::FocusCameraOnEntityFar(*entity);
    else
        cGuiHelper::Get().FocusCameraOnEntity(*entity);
}

cPlanet* cStarmapScreen::FindPlanetByName(const CString& name) const
{
    if (name.IsEmpty())
        return nullptr;
    for (cPlanet& planet : AllProducts<cPlanet>())
        if (planet.IsAlive() && planet.m_Name == name)
            return &planet;
    return nullptr;
}

cGroup* cStarmapScreen::FindOwnGroupByName(const CString& name) const
{
    const cWorld* world = cWorld::GetIfExists();
    if (name.IsEmpty() || !world)
        return nullptr;
    for (cGroup& group : AllProducts<cGroup>())
        if (group.IsAlive() && group.GetOwner() == world->GetOwnEmpire() && group.m_Name == name)
            return &group;
    return nullptr;
}
