#include "COMMON/Factory/Products.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Special/Civilian.h"
#include "game/Entities/Special/Drone.h"
#include "game/Entities/Special/SpaceMonster.h"
#include "game/Entities/Special/Trader.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GUI/StarMap/StarMapView.h"

// Selections that the map makes by itself or by kind: the player's first group at the start of a level, and the
// groups of one squad category by the "ShipTypes" keys.

namespace
{
/// The squad categories of the four keys, in the order of the squad buttons.
constexpr int SHIP_TYPE_CATEGORIES[] = {1, 3, 2, 4};

bool IsOwnLiveGroupOnView(const cGroup& group)
{
    return group.GetOwner() == StarmapView::OwnEmpire() && StarmapView::IsAliveInShownSystem(group);
}

bool IsOrdinaryWarGroup(const cGroup& group)
{
    const cShip* first = group.GetFirstShip();
    return first && !KindCast<cTrader>(first) && !KindCast<cCivilian>(first) && !KindCast<cDrone>(first) &&
           !KindCast<cSpaceMonster>(first) && !group.m_MilitaryBase && !group.m_MineBase && group.m_MoveCapable;
}

cGroup* FindStartGroup()
{
    for (cGroup& group : AllProducts<cGroup>())
        if (IsOwnLiveGroupOnView(group) && group.m_Hero && group.m_Hero->m_MainHero)
            return &group;
    for (cGroup& group : AllProducts<cGroup>())
        if (IsOwnLiveGroupOnView(group) && IsOrdinaryWarGroup(group))
            return &group;
    return nullptr;
}
} // namespace

void cStarmapScreen::SelectStartGroup()
{
    if (cGroup* group = FindStartGroup())
        SelectEntity(group, false);
    if (!m_Selection.IsEmpty())
        FocusCameraOnEntity(GetSelected(0), false);
}

void cStarmapScreen::SelectShipType(int key)
{
    bool add = false;
    for (cGroup& group : AllProducts<cGroup>())
        if (IsOwnLiveGroupOnView(group) && group.GetFirstShip() &&
            group.m_FastSelectionGroup == SHIP_TYPE_CATEGORIES[key])
        {
            SelectEntity(group.GetFirstShip(), add);
            add = true;
        }
}

void cStarmapScreen::OnShipTypes1()
{
    SelectShipType(0);
}

void cStarmapScreen::OnShipTypes2()
{
    SelectShipType(1);
}

void cStarmapScreen::OnShipTypes3()
{
    SelectShipType(2);
}

void cStarmapScreen::OnShipTypes4()
{
    SelectShipType(3);
}
