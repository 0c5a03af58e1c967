#include "COMMON/Factory/Products.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Overlay/MouseState.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/VellocScreen.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/BaseShip.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/EntityAssistantClasses/GroupController/GroupSelection.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "game/GUI/GuiHelper.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GUI/StarMap/StarMapView.h"

#include <cmath>

// The two pickers that open while a panel button is held: the squads of one category as a grid of turning icons,
// and the planets, moons and jump nodes of one solar system as a row. The icon under the mouse is pinged, named, and
// the camera flies to what it stands for; the release (see the map's mouse) selects it or flies back.

namespace
{
/// The squad categories of the four squad buttons.
constexpr int SQUAD_CATEGORIES[] = {1, 3, 2, 4};
constexpr int SQUAD_COLUMNS = 9;
constexpr float ICON_SPACING = 150;
constexpr float ROW_SPACING = 120;
constexpr float ICON_TURN = 1.6f;
constexpr float HOVER_TURN = 7;
constexpr int SQUAD_HOVER_HALF_SIZE = 25;
constexpr int PLANET_HOVER_HALF_SIZE = 22;
constexpr float CAMERA_SPEED = 60;
constexpr float DISTANCE_SPEED = 50;
constexpr float FOCUS_RADII = 5;
constexpr float PLANET_TURN_RADIANS = 0.08f;
constexpr float NODE_TILT = 100;
const argb SQUAD_RING{255, 200, 200, 250};
const argb PLANET_RING{255, 255, 200, 200};
const argb MOON_RING{255, 200, 255, 200};
const argb WHITE{255, 255, 255, 255};
const argb STRENGTH_COLOUR{255, 76, 156, 224};

tVec4 ProjectIcon(const cVellocScreen& screen, cModel& icon)
{
    return screen.m_Scene ? icon.ProjectToScreen(*screen.m_Scene) : tVec4{};
}

/// An icon of the entity's model in the map's interface scene, hidden until a refresh places it.
std::unique_ptr<cModel> MakeIcon(const cSpaceEntity& entity, cVellocScreen& screen, const tVec3<float>& position,
                                 float scale)
{
    const cModel* source = entity.GetModel();
    if (!source)
        return nullptr;
    std::unique_ptr<cModel> icon =
        cGuiHelper::CreateModelInstance(*source, screen, position, {scale, scale, scale}, true);
    if (icon)
        cGuiHelper::HideLowPolyNodes(*icon);
    return icon;
}

bool IsPickablePlanet(const cPlanet& planet, const cSolarSystem* system)
{
    return planet.IsAlive() && planet.GetSolarSystem() == system && planet.GetBase() &&
           planet.GetBase()->m_Selectable && !planet.IsMoon();
}

bool IsMoonOf(const cPlanet& moon, const cSpaceEntity* planet)
{
    return moon.IsAlive() && moon.IsMoon() && moon.GetOrbitsAround() == planet;
}

tVec3<float> TurnAxis(const cSpaceEntity& entity)
{
    return entity.m_RotateAxis.LengthSq() == 0 ? tVec3<float>{0, 0, 1} : entity.m_RotateAxis.Normalized();
}

/// "[3]" for a group in set 3, "[3..]" for one that more sets hold too; nothing for a group in no set.
CString HotKeyTag(const cStarmapScreen& map, const cGroup* group)
{
    int first = -1;
    int count = 0;
    for (int set = 0; set < cStarmapScreen::STORED_GROUP_COUNT; ++set)
        for (const cGroup* member : map.StoredGroup(set).m_Groups)
            if (member == group)
            {
                first = first < 0 ? set : first;
                ++count;
            }
    if (count == 0)
        return {};
    return CStringFormat(" #c255,255,255,255#[%d%s]", first, count > 1 ? ".." : "");
}

/// The rank's badge in the rank's colour, then the group's ships of its full strength.
CString StrengthLine(const cGroup& group, int count, int maximum, const CString& tag)
{
    static constexpr const char* RANK_COLOURS[] = {"#c248,151,45,255#", "#c163,163,163,255#", "#c255,254,207,255#"};
    const int rank = group.m_Rank;
    if (rank >= 1 && rank <= 9)
    {
        const int badge = 188 + (rank - 1) % 3;
        return CStringFormat("%s%c#c76,150,214,255# %d/%d%s", RANK_COLOURS[(rank - 1) / 3], static_cast<char>(badge),
                             count, maximum, tag.c_str());
    }
    return CStringFormat("#c76,150,214,255#[%u] %d/%d%s", static_cast<unsigned>(rank), count, maximum, tag.c_str());
}

int FullStrength(const cGroup& group, const cShip& first)
{
    const int maximum = first.GetBase() ? first.GetBase()->m_MaxGroupSize : 0;
    if (group.m_ClassSize != 1)
        return maximum;
    return FloatToInt(static_cast<float>(maximum) + group.GetModifier(MODIFIER_FORMATION_TRAINING));
}
} // namespace

void cStarmapScreen::OnSquadButton(int index)
{
    if (IsScreenActive("EffectEditor") || (m_MouseMode != MOUSE_PLAIN && m_MouseMode != MOUSE_PRODUCTION_REDIRECT))
        return;
    SetMouseMode(MOUSE_SQUAD_LIST);
    m_SquadListRow = index;
    m_Camera = WorldCamera();
    if (m_Camera)
    {
        m_ListReturnPos = m_Camera->m_Pos;
        m_ListReturnDistance = m_Camera->m_Distance;
    }
    m_ListReturnSystem = StarmapView::ShownSystemID();
    BuildSquadPicker(index);
}

void cStarmapScreen::BuildSquadPicker(int row)
{
    m_SquadListCount = 0;
    if (!m_Screen || row < 0 || row >= SQUAD_BUTTON_COUNT)
        return;
    const cEmpire* own = StarmapView::OwnEmpire();
    for (cGroup& group : AllProducts<cGroup>())
    {
        const cShip* leader = group.GetFirstShip();
        if (group.GetOwner() != own || !group.IsAlive() || !leader ||
            group.m_FastSelectionGroup != SQUAD_CATEGORIES[row] || m_SquadListCount >= SQUAD_LIST_COUNT)
            continue;
        const int n = m_SquadListCount;
        const float diameter = 2 * leader->GetRadius();
        const float factor = Atan(diameter / 200) / (Pi / 4) * 0.7f + 0.3f;
        const float scale = diameter > 0 ? factor * 120 / diameter : 1;
        const float column = static_cast<float>(n < SQUAD_COLUMNS ? n : n - SQUAD_COLUMNS);
        const float height = static_cast<float>(n < SQUAD_COLUMNS ? 2 - row : 1 - row) * ROW_SPACING - 600;
        cSquadListEntry& entry = m_SquadList[static_cast<size_t>(n)];
        entry.m_Icon = MakeIcon(*leader, *m_Screen, {ICON_SPACING * column - 660, 1200, height}, scale);
        entry.m_Group = &group;
        group.GetEvents().Add(
            cEvent::Make<&cStarmapScreen::OnSquadPickerGroupGone>(ENTITY_EVENT_DESTROYED, this, &group));
        ++m_SquadListCount;
    }
}

void cStarmapScreen::ClearSquadList()
{
    for (cSquadListEntry& entry : m_SquadList)
    {
        if (entry.m_Group)
            entry.m_Group->GetEvents().Remove<&cStarmapScreen::OnSquadPickerGroupGone>(ENTITY_EVENT_DESTROYED, this);
        entry = {};
    }
}

void cStarmapScreen::OnSquadPickerGroupGone(cEntity* group)
{
    const auto gone = std::ranges::find_if(
        m_SquadList, [group](const cSquadListEntry& entry) { return entry.m_Group && entry.m_Group == group; });
    if (gone == m_SquadList.end())
        return;
    std::move(gone + 1, m_SquadList.end(), gone);
    m_SquadList.back() = {};
}

void cStarmapScreen::RefreshSquadPicker()
{
    if (!MouseState().m_Held.m_Left || !m_Screen)
        return;
    const cGroup* previous = m_ListChosenSquad;
    m_ListHoverShip = nullptr;
    m_ListChosenSquad = nullptr;
    m_ListHoverSquad = nullptr;
    for (cSquadListEntry& entry : m_SquadList)
        if (entry.m_Icon)
            entry.m_Icon->SetHidden(true);
    m_SquadListCount = 0;
    if (m_MouseMode != MOUSE_SQUAD_LIST)
        return;
    for (int i = 0; i < SQUAD_LIST_COUNT; ++i)
    {
        cSquadListEntry& entry = m_SquadList[static_cast<size_t>(i)];
        cShip* leader = entry.m_Group ? entry.m_Group->GetFirstShip() : nullptr;
        if (!leader || !entry.m_Icon)
            continue;
        ShowSquadIcon(i, *entry.m_Group, *leader, *entry.m_Icon, previous);
    }
}

void cStarmapScreen::ShowSquadIcon(int i, cGroup& group, cShip& leader, cModel& icon, const cGroup* previous)
{
    icon.SetHidden(false);
    const float column = static_cast<float>(i % SQUAD_COLUMNS);
    const float row = static_cast<float>((2 - m_SquadListRow) + i / SQUAD_COLUMNS);
    icon.SetPosition({column * ICON_SPACING - 630, 1200, row * ROW_SPACING - 480});
    ++m_SquadListCount;
    cGuiHelper::RotateModel(icon, {0, 0, 1}, ICON_TURN);

    const tVec4 screen = ProjectIcon(*m_Screen, icon);
    if (cGuiHelper::IsMouseNearObject(*m_Screen, icon, SQUAD_HOVER_HALF_SIZE) && !group.FindJumpNodeFor())
    {
        if (leader.GetSolarSystemID() != StarmapView::ShownSystemID())
            SwitchToSolarSystem(static_cast<uint32_t>(leader.GetSolarSystemID()));
        m_ListHoverShip = &leader;
        m_ListChosenSquad = m_ListHoverSquad = &group;
        if (&group != previous)
            FocusCameraOnEntity(&group, false);
        cGuiHelper::RotateModel(icon, {0, 0, 1}, HOVER_TURN);
        const tVec3<float> place = icon.GetPosition();
        AddRingMarker(place.x, place.y, place.z, SQUAD_RING, false);
        m_GroupLabels.Add({WHITE, {screen.x, screen.y + SQUAD_NAME_DROP}, group.m_Name});
    }
    const int count = group.GetShipCount();
    const CString line = StrengthLine(group, count, FullStrength(group, leader), HotKeyTag(*this, &group));
    m_GroupLabels.Add({STRENGTH_COLOUR, {screen.x, screen.y - SQUAD_STRENGTH_RISE}, line});
    const auto mark = [&screen, this](bool inBattle) {
        cMarkedGroup& marker = m_MarkedGroups.Add(cMarkedGroup{});
        marker.m_InBattle = inBattle;
        marker.m_ProductionTarget = !inBattle;
        marker.m_ScreenPos[0] = screen.x;
        marker.m_ScreenPos[1] = screen.y;
        marker.m_ScreenPos[2] = screen.z;
        marker.m_ScreenPos[3] = screen.w;
    };
    if (group.IsInBattle())
        mark(true);
    if (group.m_ProductionTarget)
        mark(false);
}

void cStarmapScreen::ShowSystemPlanets(cSolarSystem* system)
{
    if (!m_Screen || !system)
        return;
    const float row = static_cast<float>(m_ListSystemButton);
    size_t k = 0;
    const auto place = [row](size_t slot) {
        return tVec3<float>{PLANET_LIST_SPACING * static_cast<float>(slot) - 660, 1200, 550 - 120 * row};
    };
    for (cPlanet& planet : AllProducts<cPlanet>())
    {
        if (!IsPickablePlanet(planet, system) || k >= PLANET_LIST_COUNT)
            continue;
        m_PlanetIcons[k] = MakeIcon(planet, *m_Screen, place(k), planet.GetRadius() / 4000);
        m_PlanetList[k].m_Model = m_PlanetIcons[k].get();
        m_PlanetList[k].m_Entity = &planet;
        planet.GetEvents().Add(
            cEvent::Make<&cStarmapScreen::OnPlanetPickerEntityGone>(ENTITY_EVENT_DESTROYED, this, &planet));
        size_t j = 0;
        for (cPlanet& moon : AllProducts<cPlanet>())
            if (IsMoonOf(moon, &planet) && j < MOONS_PER_PLANET)
            {
                const tVec3<float> below = place(k) - tVec3<float>{0, 0, 100 * static_cast<float>(j + 1)};
                m_MoonIcons[k * MOONS_PER_PLANET + j] = MakeIcon(moon, *m_Screen, below, moon.GetRadius() / 800);
                ++j;
            }
        ++k;
    }
    for (cJumpNode& node : AllProducts<cJumpNode>())
    {
        if (!node.IsAlive() || node.GetSolarSystem() != system || k >= PLANET_LIST_COUNT)
            continue;
        m_PlanetIcons[k] = MakeIcon(node, *m_Screen, place(k), node.GetRadius() / 4000);
        if (m_PlanetIcons[k])
            cGuiHelper::RotateModel(*m_PlanetIcons[k], {1, 0, 0}, NODE_TILT);
        m_PlanetList[k].m_Model = m_PlanetIcons[k].get();
        m_PlanetList[k].m_Entity = &node;
        ++k;
    }
}

float cStarmapScreen::PlanetListIconScale(float radius)
{
    return Square(Log(1 / radius) / 11) * 0.8f;
}

void cStarmapScreen::ClearPlanetList()
{
    for (size_t k = 0; k < PLANET_LIST_COUNT; ++k)
    {
        cPanelRecord& slot = m_PlanetList[k];
        if (m_PlanetIcons[k] && slot.m_Entity)
            slot.m_Entity->GetEvents().Remove<&cStarmapScreen::OnPlanetPickerEntityGone>(ENTITY_EVENT_DESTROYED, this);
        m_PlanetIcons[k].reset();
        slot.m_Model = nullptr;
        slot.m_Entity = nullptr;
        // The icons fly in one after another as the refreshes bring these to 0.
        slot.m_Offset = {0.2f * static_cast<float>(k) + 0.2f, 0, 0};
        slot.m_TargetOffset = {0, 0, 0};
    }
    for (std::unique_ptr<cModel>& moon : m_MoonIcons)
        moon.reset();
}

void cStarmapScreen::OnPlanetPickerEntityGone(cEntity* entity)
{
    for (size_t k = 0; k < PLANET_LIST_COUNT; ++k)
    {
        if (!m_PlanetIcons[k] || m_PlanetList[k].m_Entity != entity)
            continue;
        for (size_t next = k; next + 1 < PLANET_LIST_COUNT; ++next)
        {
            m_PlanetIcons[next] = std::move(m_PlanetIcons[next + 1]);
            m_PlanetList[next].m_Model = m_PlanetList[next + 1].m_Model;
            m_PlanetList[next].m_Entity = m_PlanetList[next + 1].m_Entity;
            for (size_t j = 0; j < MOONS_PER_PLANET; ++j)
                m_MoonIcons[next * MOONS_PER_PLANET + j] = std::move(m_MoonIcons[(next + 1) * MOONS_PER_PLANET + j]);
        }
        m_PlanetIcons.back().reset();
        m_PlanetList.back().m_Model = nullptr;
        m_PlanetList.back().m_Entity = nullptr;
        for (size_t j = 0; j < MOONS_PER_PLANET; ++j)
            m_MoonIcons[(PLANET_LIST_COUNT - 1) * MOONS_PER_PLANET + j].reset();
        return;
    }
}

void cStarmapScreen::RefreshPlanetPicker()
{
    if (!MouseState().m_Held.m_Left || !m_Screen)
        return;
    const cSpaceEntity* previous = m_ListChosenPlanet;
    if (auto* info = KindCast<cVellocText>(m_EntityNameText))
        info->SetText("");
    m_PlanetMarks.RemoveAll();
    for (const std::unique_ptr<cModel>& icon : m_PlanetIcons)
        if (icon)
            icon->SetHidden(true);
    for (const std::unique_ptr<cModel>& icon : m_MoonIcons)
        if (icon)
            icon->SetHidden(true);
    m_ListChosenPlanet = nullptr;
    if (m_ListSystemButton == -1 || m_MouseMode != MOUSE_SYSTEM_LIST)
        return;

    const float row = static_cast<float>(m_ListSystemButton);
    size_t k = 0;
    for (cPlanet& planet : AllProducts<cPlanet>())
    {
        if (!IsPickablePlanet(planet, m_ListSystem) || k >= PLANET_LIST_COUNT)
            continue;
        const float scale = PlanetListIconScale(planet.GetRadius());
        if (cModel* icon = PlaceListSlot(k, row, scale))
        {
            if (cGuiHelper::IsMouseNearObject(*m_Screen, *icon, PLANET_HOVER_HALF_SIZE))
            {
                m_ListHoverPlanet = &planet;
                m_ListHoverIndex = static_cast<int>(k);
                HoverListEntity(planet, *icon, previous, PLANET_RING, !ViewModes().m_ZoomOut);
                cGuiHelper::RotateModel(*icon, TurnAxis(planet), RadToDeg(PLANET_TURN_RADIANS));
            }
            MarkOwner(planet, *icon);
        }
        ++k;
    }
    for (cJumpNode& node : AllProducts<cJumpNode>())
    {
        if (!node.IsAlive() || node.GetSolarSystem() != m_ListSystem || !node.GetBase() ||
            !node.GetBase()->m_Selectable || k >= PLANET_LIST_COUNT)
            continue;
        const float scale = Square(Log(1 / node.GetRadius()) / 19);
        if (cModel* icon = PlaceListSlot(k, row, scale))
            if (cGuiHelper::IsMouseNearObject(*m_Screen, *icon, PLANET_HOVER_HALF_SIZE))
            {
                m_ListHoverIndex = static_cast<int>(k);
                m_ListHoverPlanet = nullptr;
                HoverListEntity(node, *icon, previous, PLANET_RING, true);
                cGuiHelper::RotateModel(*icon, {0, 1, 0}, HOVER_TURN);
            }
        ++k;
    }
    if (m_ListHoverPlanet)
        ShowMoons(row, previous);
    m_PickPending = false;
}

cModel* cStarmapScreen::PlaceListSlot(size_t k, float row, float scale)
{
    cModel* icon = m_PlanetIcons[k].get();
    if (!icon)
        return nullptr;
    const float a = m_PlanetList[k].m_Offset.x;
    const tVec3<float> base{PLANET_LIST_SPACING * static_cast<float>(k) - 660, 1200, 620 - 87 * row};
    const tVec3<float> position = base + tVec3<float>{Sin(2 * a) * 500 * a, 0, Cos(4 * a) * 200 * a};
    const float size = scale * (1 + a);
    cGuiHelper::Get().SetModelState(*icon, position, {size, size, size}, false, -6666);
    return icon;
}

void cStarmapScreen::ShowMoons(float row, const cSpaceEntity* previous)
{
    size_t j = 0;
    for (cPlanet& moon : AllProducts<cPlanet>())
    {
        if (!IsMoonOf(moon, m_ListHoverPlanet) || moon.GetSolarSystem() != m_ListSystem || j >= MOONS_PER_PLANET ||
            m_ListHoverIndex < 0)
            continue;
        cModel* icon = m_MoonIcons[static_cast<size_t>(m_ListHoverIndex) * MOONS_PER_PLANET + j].get();
        ++j;
        if (!icon)
            continue;
        const float scale = Square(Log(1 / moon.GetRadius()) / 11) * 0.7f;
        const tVec3<float> position{120 * static_cast<float>(m_ListHoverIndex) - 660, 1200,
                                    600 - 100 * row - 100 * static_cast<float>(j)};
        cGuiHelper::Get().SetModelState(*icon, position, {scale, scale, scale}, false, -6666);
        if (cGuiHelper::IsMouseNearObject(*m_Screen, *icon, PLANET_HOVER_HALF_SIZE))
        {
            HoverListEntity(moon, *icon, previous, MOON_RING, true);
            cGuiHelper::RotateModel(*icon, TurnAxis(moon), RadToDeg(PLANET_TURN_RADIANS));
        }
        MarkOwner(moon, *icon);
    }
}

void cStarmapScreen::HoverListEntity(cSpaceEntity& entity, cModel& icon, const cSpaceEntity* previous, argb ring,
                                     bool changeDistance)
{
    const tVec3<float> place = icon.GetPosition();
    AddRingMarker(place.x, place.y, place.z, ring, false);
    m_ListChosenPlanet = &entity;
    m_Camera = WorldCamera();
    if (&entity != previous && m_Camera)
    {
        m_Camera->SetPosTarget(entity.GetPosition(), CAMERA_SPEED);
        if (changeDistance)
            m_Camera->SetDistanceTarget(entity.GetRadius() * FOCUS_RADII, DISTANCE_SPEED);
    }
    ShowPickerInfo(entity, icon);
}

void cStarmapScreen::MarkOwner(cSpaceEntity& planet, cModel& icon)
{
    const auto* owned = KindCast<cPlanet>(&planet);
    if (!owned || !owned->GetOwner() || !owned->GetOwner()->IsRealEmpire())
        return;
    const tVec4 screen = ProjectIcon(*m_Screen, icon);
    m_PlanetMarks.Add({FloatToInt(screen.x - 12), FloatToInt(screen.y - 12), &planet});
}

void cStarmapScreen::ShowPickerInfo(cSpaceEntity& entity, cModel& icon)
{
    auto* info = KindCast<cVellocText>(m_EntityNameText);
    if (!info)
        return;
    const tVec4 screen = ProjectIcon(*m_Screen, icon);
    info->SetText(entity.GetDisplayName());
    info->GetArea().SetPosition(screen.x - 50, screen.y + 13);
    info->Show();
}
