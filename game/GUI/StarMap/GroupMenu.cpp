#include "game/GUI/StarMap/GroupMenu.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "game/Entities/Core/EntityLink.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Special/DevProbe.h"
#include "game/Entities/Special/Diplomat.h"
#include "game/Entities/Special/Spy.h"
#include "game/Entities/Special/Trader.h"
#include "game/EntityAssistantClasses/GroupController/Formation.h"
#include "game/EntityAssistantClasses/GroupController/FormationTable.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/SpyMission.h"
#include "game/EntityAssistantClasses/SpyMissionServer.h"
#include "game/GUI/StarMap/StarMapView.h"
#include "game/GameLogic/Game.h"

#include <algorithm>
#include <array>
#include <memory>

namespace
{
constexpr const char* HIGHLIGHT = "#c255,64,64,255#";
constexpr int ATTACK_TARGET_TYPES = 3;

/// Not being built, not hidden, and with a ship that is alive and neither hidden nor landing for good.
bool IsUsable(const cGroup& group)
{
    if (group.m_ProductionTarget || group.m_Hidden)
        return false;
    return std::ranges::any_of(group.GetMembers(), [](const cShip* ship) {
        return ship->m_Status == cSpaceEntity::STATUS_ALIVE && !ship->m_Hidden && !ship->m_SelfDestroyAndLanding;
    });
}

bool IsCommandable(const cGroup& group)
{
    return IsUsable(group) && group.m_PlayerCanCommand;
}

/// A spy that may take another mission: idle, or training.
cSpy* ChangeableSpyOf(const cGroup& group)
{
    auto* spy = KindCast<cSpy>(group.GetFirstShip());
    return spy && spy->IsIdleOrTraining() ? spy : nullptr;
}

const cDiplomat* DiplomatOf(const cGroup& group)
{
    return KindCast<cDiplomat>(group.GetFirstShip());
}

CString Heading(const CString& text)
{
    return "-=( " + text + " )=-";
}

/// What an item orders, held by a link that its destruction clears: the game runs on while the menu is open, and a
/// group whose last ship dies before the pick is gone by then.
template <class T> class cOrdered : public cRoot
{
public:
    explicit cOrdered(T& target) { m_Target.Set(&target); }

    /// Null once the target is gone or dead.
    T* Get() const { return m_Target && m_Target->IsAlive() ? m_Target.Get() : nullptr; }

private:
    void OnTargetLost() { m_Target.Forget(); }

    tEntityLink<T, &cOrdered::OnTargetLost> m_Target{this};
};

/// An action that gives the order to the target while it lives, and is passed over after its death.
template <class T, class Order> std::function<void()> OrderTo(T& target, Order order)
{
    std::shared_ptr<const cOrdered<T>> link(new cOrdered<T>(target));
    return [link, order] {
        if (T* alive = link->Get())
            order(*alive);
    };
}
} // namespace

cGroupMenu::cGroupMenu(const std::vector<cSpaceEntity*>& selection, std::function<void()> move)
    : m_SelectionCount(selection.size()), m_Move(std::move(move))
{
    const cEmpire* own = StarmapView::OwnEmpire();
    for (cSpaceEntity* entry : selection)
        if (auto* group = KindCast<cGroup>(entry); group && group->GetOwner() == own)
            m_Groups.push_back(group);
    const auto* first = selection.empty() ? nullptr : KindCast<cGroup>(selection.front());
    m_ShouldOpen = first && first->GetFirstShip() && first->GetOwner() == own &&
                   (first->m_PlayerCanCommand || KindCast<cTrader>(first->GetFirstShip()));
    if (m_Groups.empty())
    {
        m_ShouldOpen = false;
        return;
    }
    AddHeading();
    AddPlainCommands();
    AddFormations();
    AddAttackTargets();
    AddSpyMissions();
    AddDiplomatMissions();
    AddProbeAndValue();
}

void cGroupMenu::Pick(size_t index) const
{
    if (index >= m_Items.size())
        return;
    for (const std::function<void()>& action : m_Items[index].m_Actions)
        action();
}

template <class Test, class Order> void cGroupMenu::AddForGroups(const CString& text, Test passes, Order order)
{
    cItem item{text, {}};
    for (cGroup* group : m_Groups)
        if (passes(*group))
            item.m_Actions.push_back(OrderTo(*group, order));
    if (!item.m_Actions.empty())
        m_Items.push_back(std::move(item));
}

void cGroupMenu::AddHeading()
{
    if (m_Groups.size() == 1)
        m_Items.push_back({Heading(m_Groups.front()->GetDisplayName() + " (#iNEW_C_ENTITY_17#" +
                                   CStringFormat("%d", m_Groups.front()->m_Rank) + ")"),
                           {}});
    else
        m_Items.push_back({Heading(CStringFormat("%d #iC_STARMAP_26#", static_cast<int>(m_SelectionCount))), {}});
}

void cGroupMenu::AddPlainCommands()
{
    using Group = const cGroup&;
    const auto send = [](void (cGroup::*sender)()) { return [sender](cGroup& group) { (group.*sender)(); }; };
    AddForGroups(
        "#iC_STARMAP_27#", [](Group g) { return g.m_ProductionTarget; }, send(&cGroup::CancelProduction));
    AddForGroups(
        "#iC_STARMAP_28#",
        [](Group g) { return IsCommandable(g) && g.m_MoveCapable && g.GetController().m_CommandMode != 0; },
        [](cGroup& group) { group.GetController().SendCommand(cGroupController::STOP); });
    // The move order is the map's, and runs once for all.
    if (std::ranges::any_of(m_Groups, [](const cGroup* g) { return IsCommandable(*g) && g->m_MoveCapable; }) && m_Move)
        m_Items.push_back({"#iC_STARMAP_29#", {m_Move}});
    AddForGroups(
        "#iC_STARMAP_30#", [](Group g) { return IsCommandable(g) && g.m_JumpNodeInhibitor && g.m_Deployed; },
        send(&cGroup::SendStopJumpNodeInhibitation));
    AddForGroups(
        "#iC_STARMAP_31#",
        [](Group g) {
            return IsCommandable(g) && g.m_MoveCapable && g.GetOwner() && g.GetOwner()->HasDeployedJumpNodeSignaller();
        },
        // The allied computer groups that escort it jump along.
        send(&cGroup::OrderGuardsCommand14));
    AddForGroups(
        "#iC_STARMAP_32#", [](Group g) { return IsCommandable(g) && g.m_MineDeployer && !g.m_DeployMinesMode; },
        send(&cGroup::SendDeployMineHere));
    AddForGroups(
        "#iC_STARMAP_33#", [](Group g) { return IsCommandable(g) && g.m_MineDeployer && g.IsNearActiveJumpNode(); },
        send(&cGroup::SendDeployMinesAtNearestJumpNode));
    AddForGroups(
        "#idetonate_mine#", [](Group g) { return IsCommandable(g) && g.m_MineDeployer; },
        send(&cGroup::SendDestroyMines));
    AddForGroups(
        "#iC_STARMAP_34#",
        [](Group g) { return IsCommandable(g) && g.m_SelfDeployable && !g.m_MineBase && !g.m_JumpNodeInhibitor; },
        send(&cGroup::SendSelfDeployHere));
    AddForGroups(
        "#iGAMESTUFF_010#", [](Group g) { return IsCommandable(g) && g.m_Deployed; }, send(&cGroup::SendUndeploy));
}

void cGroupMenu::AddFormations()
{
    const cFormationTable& table = cFormationTable::Get();
    const auto offers = [](const cGroup& group, const cFormation& formation) {
        return IsCommandable(group) && group.HasFormation(&formation);
    };
    if (std::ranges::any_of(m_Groups, [](const cGroup* g) { return IsCommandable(*g) && g->GetFormationCount() > 0; }))
        m_Items.push_back({Heading("#iC_STARMAP_35#"), {}});

    // The one formation that every group offering a record flies; -1 for none of them, -2 when they differ.
    int common = -1;
    for (int r = 0; r < table.GetCount(); ++r)
        for (const cGroup* group : m_Groups)
            if (offers(*group, table.GetAt(r)) && group->GetController().GetFormation() == &table.GetAt(r) &&
                common != r)
                common = common == -1 ? r : -2;

    std::vector<CString> names;
    for (int r = 0; r < table.GetCount(); ++r)
        if (std::ranges::find(names, table.GetAt(r).m_Name) == names.end())
            names.push_back(table.GetAt(r).m_Name);
    for (const CString& name : names)
    {
        cItem item;
        for (int r = 0; r < table.GetCount(); ++r)
        {
            const cFormation& formation = table.GetAt(r);
            if (formation.m_Name != name)
                continue;
            for (cGroup* group : m_Groups)
                if (offers(*group, formation))
                {
                    item.m_Actions.push_back(
                        OrderTo(*group, [&formation](cGroup& g) { g.SendSetFormation(&formation); }));
                    item.m_Text = r == common ? HIGHLIGHT + name : name;
                }
        }
        if (!item.m_Actions.empty())
            m_Items.push_back(std::move(item));
    }
}

void cGroupMenu::AddAttackTargets()
{
    const auto aims = [](const cGroup& group) { return IsCommandable(group) && group.m_AttackCapable; };
    if (!std::ranges::any_of(m_Groups, [&aims](const cGroup* g) { return aims(*g); }))
        return;
    m_Items.push_back({Heading("#iC_STARMAP_36#"), {}});
    std::array<bool, ATTACK_TARGET_TYPES> used{};
    for (const cGroup* group : m_Groups)
        if (aims(*group) && group->m_AttackTargetType >= 0 && group->m_AttackTargetType < ATTACK_TARGET_TYPES)
            used[static_cast<size_t>(group->m_AttackTargetType)] = true;
    const bool one = std::ranges::count(used, true) == 1;
    static constexpr const char* TEXTS[ATTACK_TARGET_TYPES] = {"#iC_STARMAP_37#", "#iC_STARMAP_38#", "#iC_STARMAP_39#"};
    for (int type = 0; type < ATTACK_TARGET_TYPES; ++type)
    {
        const CString text = (one && used[static_cast<size_t>(type)] ? CString(HIGHLIGHT) : CString()) + TEXTS[type];
        AddForGroups(text, aims, [type](cGroup& group) { group.SendSetAttackTargetType(type); });
    }
}

void cGroupMenu::AddSpyMissions()
{
    // The choice is kept by each spy on this machine alone, and a spy's saved state is compared between the machines
    // of a network game: there the choice is not offered.
    if (!cGame::IsSinglePlayer())
        return;
    if (std::ranges::any_of(m_Groups, [](const cGroup* g) { return IsCommandable(*g) && ChangeableSpyOf(*g); }))
        m_Items.push_back({Heading("#iC_STARMAP_40#"), {}});
    const cSpyMissionServer& missions = cSpyMissionServer::Get();
    for (int index = 0; index < missions.GetCount(); ++index)
    {
        const cSpyMission* mission = missions.GetAt(index);
        cItem item;
        for (cGroup* group : m_Groups)
        {
            cSpy* spy = ChangeableSpyOf(*group);
            if (!spy || !group->m_PlayerCanCommand || mission->m_MinRank > group->m_Rank)
                continue;
            item.m_Actions.push_back(OrderTo(*spy, [mission](cSpy& s) { s.m_DefaultMission = mission; }));
            item.m_Text =
                spy->m_DefaultMission == mission ? HIGHLIGHT + mission->m_DisplayName : mission->m_DisplayName;
        }
        if (!item.m_Actions.empty())
            m_Items.push_back(std::move(item));
    }
}

void cGroupMenu::AddDiplomatMissions()
{
    const auto sends = [](const cGroup& group) { return IsCommandable(group) && DiplomatOf(group); };
    const cDiplomat* shown = nullptr;
    for (const cGroup* group : m_Groups)
        if (sends(*group))
            shown = DiplomatOf(*group);
    if (shown)
    {
        const cBaseDiplomat& type = shown->DiplomatType();
        m_Items.push_back({type.m_DiplomatMissionsName, {}});
        for (size_t i = 0; i < type.m_Missions.size(); ++i)
            AddForGroups(shown->GetMissionDescription(static_cast<int>(i), false), sends,
                         [i](cGroup& group) { group.SendDiplomatMission(static_cast<int>(i)); });
    }
    // The jump permission is offered whether or not the group can act now; its text says what a pick changes to.
    cItem jump;
    for (cGroup* group : m_Groups)
        if (const cDiplomat* diplomat = DiplomatOf(*group); diplomat && group->m_PlayerCanCommand)
        {
            jump.m_Actions.push_back(OrderTo(*group, [](cGroup& g) { g.SendDiplomatEnableJump(); }));
            jump.m_Text = diplomat->GetJumpModeText();
        }
    if (!jump.m_Actions.empty())
        m_Items.push_back(std::move(jump));
}

void cGroupMenu::AddProbeAndValue()
{
    AddForGroups(
        "#iGAMESTUFF_022#", [](const cGroup& g) { return IsCommandable(g) && KindCast<cDevProbe>(g.GetFirstShip()); },
        [](cGroup& group) { group.SendDetonate(); });

    float worth = 0;
    bool any = false;
    for (const cGroup* group : m_Groups)
        if (IsUsable(*group))
        {
            worth += group->GetValue();
            any = true;
        }
    if (!any)
        return;
    m_Items.push_back({Heading("#iC_STARMAP_41#"), {}});
    AddForGroups(CStringFormat("#iC_STARMAP_42# $%d", FloatToInt(worth)), IsUsable,
                 [](cGroup& group) { group.SendDestruct(); });
}
