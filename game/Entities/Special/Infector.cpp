#include "game/Entities/Special/Infector.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/GroupWorld.h"
#include "game/Entities/Special/KindKeys.h"
#include "game/Entities/Special/SpecialActs.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/GameLogic/GameUI.h"

#include <array>

namespace
{
constexpr int INFECTION_CHANNEL = 23;
constexpr int CATEGORY_COUNT = 4;

/// The owner's limit for groups of that category (1 to 4).
int GroupLimit(const cEmpire& owner, int category)
{
    switch (category)
    {
    case 1:
        return owner.m_MaxShipGroupNr;
    case 2:
        return owner.m_MaxSpecialGroupNr;
    case 3:
        return owner.m_MaxSpyGroupNr;
    default:
        return owner.m_MaxSpecial2GroupNr;
    }
}
} // namespace

void cBaseInfector::ReadParameters(const cIASection& section)
{
    cBaseShip::ReadParameters(section);
    ReadKindKey(section, "PoisonTime", m_PoisonTime);
    ReadKindKey(section, "PoisonChanche", m_PoisonChanche);
    ReadKindKey(section, "OwnerChangeChanche", m_OwnerChangeChanche);
}

void cInfector::InitFromBase(const cBaseProduct& base)
{
    cShip::InitFromBase(base);
    const auto& type = static_cast<const cBaseInfector&>(base);
    m_PoisonTime = type.m_PoisonTime;
    m_PoisonChanche = type.m_PoisonChanche;
    m_OwnerChangeChanche = type.m_OwnerChangeChanche;
}

void cInfector::ReadInstanceParameters(const cIASection& section)
{
    cShip::ReadInstanceParameters(section);
    const auto& type = static_cast<const cBaseInfector&>(Type());
    m_PoisonTime = type.m_PoisonTime;
    m_PoisonChanche = type.m_PoisonChanche;
    m_OwnerChangeChanche = type.m_OwnerChangeChanche;
    ReadKindKey(section, "PoisonTime", m_PoisonTime);
    ReadKindKey(section, "PoisonChanche", m_PoisonChanche);
    ReadKindKey(section, "OwnerChangeChanche", m_OwnerChangeChanche);
}

uint32_t cInfector::ControllerRefreshRare()
{
    if (!IsAlive() || m_UnderProduction)
        return 0;
    PROFILE_SCOPE("Entity", "Infector_ControllerRefreshRare");
    return cShip::ControllerRefreshRare();
}

void cInfector::Infect()
{
    if (!m_Group || !m_Owner)
        return;
    const float factor = 1 + static_cast<float>(m_Group->m_Rank) / 10;
    auto* target = KindCast<cGroup>(m_Group->GetController().GetAttackTarget());
    if (!target || target->GetShipCount() == 0)
        return;
    const auto chance = static_cast<int>(static_cast<float>(m_OwnerChangeChanche) * factor);

    std::array<int, CATEGORY_COUNT + 1> counts{};
    for (const cGroup& group : AllProducts<cGroup>())
        if (group.GetOwner() == m_Owner && group.IsAlive() && group.GetShipCount() > 0 &&
            group.m_FastSelectionGroup >= 1 && group.m_FastSelectionGroup <= CATEGORY_COUNT)
            ++counts[static_cast<size_t>(group.m_FastSelectionGroup)];

    if (Random(INFECTION_CHANNEL, 0, 100) >= chance)
        return;
    cSpecialActs::Count(cSpecialActs::INFECTION);
    target->MarkInBattle();
    target->NotifyShipAttack();
    target->SetDisabled(false);

    const int category = target->m_FastSelectionGroup;
    if (category < 1 || category > CATEGORY_COUNT)
        return;
    const cShip* last = target->GetMembers().back();
    if (counts[static_cast<size_t>(category)] < GroupLimit(*m_Owner, category) && !last->m_UnderProduction)
    {
        if (target->GetOwner() == OwnEmpire())
            GameUI().ShowPrefixedMessage("infector_message", {target->m_Name, m_Owner->GetName()});
        target->SetOwner(m_Owner);
    }
    else
        cGroup::KillAllShips(*target, true, nullptr);
}
