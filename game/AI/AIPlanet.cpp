#include "game/AI/AIPlanet.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/ProfileScope.h"
#include "game/AI/AIManager.h"
#include "game/Entities/Core/SavedLinks.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"
#include "game/GameLogic/Save/SaveGame.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int VERSION_RECORD_ARRAY = 24;
constexpr size_t RECORD_BYTES = 20;
} // namespace

cAIPlanet::cAIPlanet(cPlanet& planet) : m_Planet(&planet)
{
    AssignNewID();
}

cAIPlanet::~cAIPlanet()
{
    ClearTargetEntityCannonArray();
    ClearTargetEntityTurretArray();
    ClearTargetEntityBlasterArray();
    GameTimerServer().RemoveAll(this);
}

void cAIPlanet::RegisterMembers(cMemberTable& members) const
{
    cProduct::RegisterMembers(members);
    members.AddMember("Mode", &cAIPlanet::m_Mode);
    members.AddMember("AttackMode", &cAIPlanet::m_AttackMode);
    members.AddMember("GuardedDistance", &cAIPlanet::m_GuardedDistance);
    members.AddMember("TargetEntityCannonArray", &cAIPlanet::m_TargetEntityCannonArray);
    members.AddMember("TargetEntityTurretArray", &cAIPlanet::m_TargetEntityTurretArray);
    members.AddMember("TargetEntityBlasterArray", &cAIPlanet::m_TargetEntityBlasterArray);
    members.AddCallback<&cAIPlanet::RemoveTargetEntityCannon>("RemoveTargetEntityCannon");
    members.AddCallback<&cAIPlanet::RemoveTargetEntityTurret>("RemoveTargetEntityTurret");
    members.AddCallback<&cAIPlanet::RemoveTargetEntityBlaster>("RemoveTargetEntityBlaster");
}

void cAIPlanet::Save(cByteWriter& writer) const
{
    cProduct::Save(writer);
    writer.Write<int32_t>(static_cast<int32_t>(m_RecordArray.size()));
    for (const cRecord& record : m_RecordArray)
    {
        writer.Write(record.m_A);
        writer.Write(record.m_B);
        writer.Write(record.m_C);
        writer.Write(record.m_D);
        writer.Write(record.m_E);
    }
}

void cAIPlanet::Load(cByteReader& reader)
{
    cProduct::Load(reader);
    if (cSaveGame::Get().GetLoadedVersion() < VERSION_RECORD_ARRAY)
        return;
    const uint32_t count = reader.ReadCount(RECORD_BYTES);
    m_RecordArray.clear();
    for (uint32_t i = 0; i < count; ++i)
    {
        cRecord record;
        record.m_A = reader.Read<float>();
        record.m_B = reader.Read<float>();
        record.m_C = reader.Read<float>();
        record.m_D = reader.Read<int32_t>();
        record.m_E = reader.Read<int32_t>();
        m_RecordArray.push_back(record);
    }
}

void cAIPlanet::ReadInstanceParameters(const cIASection& section)
{
    if (const cIAItem* item = section.GetItem("GuardedDistance"))
        m_GuardedDistance = item->GetFloat() * item->GetFloat();
}

void cAIPlanet::StartScenario()
{
    if (!m_Planet)
        return;
    const float radar = m_Planet->GetRadarRange();
    m_GuardedDistance = radar * radar;
    GameTimerServer().Add(MakeCallback<&cAIPlanet::Refresh>(this), CHANNEL_GAME_2HZ, 1, 1.0f);
}

bool cAIPlanet::KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const
{
    return SavedLinks()
        .Keeps(source, event, handler)
        .value_or(cProduct::KeepsLoadedSubscription(source, event, handler));
}

cSavedLinks cAIPlanet::SavedLinks() const
{
    cSavedLinks links(*this);
    // Without an owner the planet takes no targets, for a subscription hears of what concerns the owner: the lists'
    // handlers then follow nothing, and a loaded subscription to one goes.
    const bool owned = GetOwnerEmpire() != nullptr;
    // The first loaded subscription that names its target keeps its place among the target's subscribers; one that
    // named another entity would take that one from the list in place of the target.
    for (const auto& [list, handler] : TargetClasses())
        links.Follow(
            handler, ENTITY_EVENT_CHANGED, owned ? cSavedLinks::Each(*list) : std::vector<cEntity*>{},
            [this, handler](cEntity& entity) { return Subscription(handler, static_cast<cSpaceEntity&>(entity)); },
            cSavedLinks::LOADED_NAMING_KEPT);
    return links;
}

void cAIPlanet::Startup()
{
    // Each list without gaps or repeats, and none for a planet without an owner, whose links the load refused.
    for (std::vector<cSpaceEntity*>* list :
         {&m_TargetEntityCannonArray, &m_TargetEntityTurretArray, &m_TargetEntityBlasterArray})
    {
        std::vector<cSpaceEntity*> distinct;
        for (cSpaceEntity* entity : *list)
            if (entity && GetOwnerEmpire() && std::ranges::find(distinct, entity) == distinct.end())
                distinct.push_back(entity);
        *list = std::move(distinct);
    }
    SavedLinks().Renew();
    SetMode(m_Mode);
    SetAttackMode(m_AttackMode);
    // The same rate as before the save, so that the loaded game plays on as the saved one.
    GameTimerServer().Add(MakeCallback<&cAIPlanet::Refresh>(this), CHANNEL_GAME_2HZ, 1, 1.0f);
}

void cAIPlanet::SetMode(int mode)
{
    if (mode == 0)
        m_Mode = 0;
}

void cAIPlanet::SetAttackMode(int mode)
{
    if (mode == 0)
        m_AttackMode = 0;
}

uint32_t cAIPlanet::Refresh()
{
    PROFILE_SCOPE("AI", "Planet_Refresh");
    GuardTargets();
    return TIMER_KEEP;
}

namespace
{
cSpaceEntity* HeadOf(const std::vector<cSpaceEntity*>& list)
{
    return list.empty() ? nullptr : list.front();
}

/// One pass from the end that brings a newly appended group forward: smallest class first for cannons, largest
/// first for the others.
void SortOnce(std::vector<cSpaceEntity*>& list, bool smallestFirst)
{
    for (size_t i = list.size() - 1; i >= 1; --i)
    {
        const auto* before = KindCast<cGroup>(list[i - 1]);
        const auto* after = KindCast<cGroup>(list[i]);
        if (before && after &&
            (smallestFirst ? before->m_ClassSize > after->m_ClassSize : before->m_ClassSize < after->m_ClassSize))
            std::swap(list[i - 1], list[i]);
    }
}
} // namespace

void cAIPlanet::GuardTargets()
{
    if (!m_Planet)
        return;
    struct cClass
    {
        std::vector<cSpaceEntity*>* m_List;
        cEventFunction m_Handler;
        bool m_SmallestFirst;
        cSpaceEntity* m_Head = nullptr;
        bool m_Grew = false;
    };
    std::array<cClass, 3> classes = {{
        {&m_TargetEntityCannonArray, cEventFunction::Of<&cAIPlanet::RemoveTargetEntityCannon>(), true},
        {&m_TargetEntityTurretArray, cEventFunction::Of<&cAIPlanet::RemoveTargetEntityTurret>(), false},
        {&m_TargetEntityBlasterArray, cEventFunction::Of<&cAIPlanet::RemoveTargetEntityBlaster>(), false},
    }};
    for (cClass& entry : classes)
        entry.m_Head = HeadOf(*entry.m_List);

    cAIManager& manager = cAIManager::Get();
    if (manager.AI_SeekTargetGroups(*m_Planet, m_Planet->m_FireRange, false))
    {
        m_GuardedDistance = m_Planet->GetRadius() + m_Planet->m_FireRange;
        const std::array<cSpaceEntity*, 3> found = {manager.m_BestCannonTarget, manager.m_BestTurretTarget,
                                                    manager.m_BestBlasterTarget};
        for (size_t k = 0; k < classes.size(); ++k)
            if (found[k] && found[k]->IsKindOf<cGroup>() &&
                std::ranges::find(*classes[k].m_List, found[k]) == classes[k].m_List->end())
            {
                AddTarget(*classes[k].m_List, classes[k].m_Handler, found[k]);
                classes[k].m_Grew = true;
            }
        const tVec3<float> here = m_Planet->GetPosition();
        for (cClass& entry : classes)
            for (size_t i = entry.m_List->size(); i-- > 0;)
            {
                cSpaceEntity* target = (*entry.m_List)[i];
                if (std::sqrt(DistanceSq(here, target->GetPosition())) - m_Planet->GetRadius() > m_GuardedDistance)
                    RemoveTarget(*entry.m_List, entry.m_Handler, target);
            }
        for (cClass& entry : classes)
            if (entry.m_Grew && entry.m_List->size() > 1)
                SortOnce(*entry.m_List, entry.m_SmallestFirst);
    }
    const bool changed = std::ranges::any_of(
        classes, [](const cClass& entry) { return !entry.m_List->empty() && entry.m_List->front() != entry.m_Head; });
    if (changed)
        m_Planet->StopPods();
}

std::array<cAIPlanet::cTargetClass, 3> cAIPlanet::TargetClasses() const
{
    return {{{&m_TargetEntityCannonArray, cEventFunction::Of<&cAIPlanet::RemoveTargetEntityCannon>()},
             {&m_TargetEntityTurretArray, cEventFunction::Of<&cAIPlanet::RemoveTargetEntityTurret>()},
             {&m_TargetEntityBlasterArray, cEventFunction::Of<&cAIPlanet::RemoveTargetEntityBlaster>()}}};
}

const cEmpire* cAIPlanet::GetOwnerEmpire() const
{
    return m_Planet ? m_Planet->GetOwner() : nullptr;
}

std::unique_ptr<cEvent> cAIPlanet::Subscription(cEventFunction handler, cSpaceEntity& target) const
{
    auto event = std::make_unique<cEvent>(
        ENTITY_EVENT_CHANGED, std::make_unique<cEvent::cCallBackRoot>(const_cast<cAIPlanet*>(this), handler, &target));
    // The subscription hears of the target's death, of any change of owner, and of what concerns the planet's owner.
    event->m_Param = GetOwnerEmpire()->m_EmpireID;
    return event;
}

void cAIPlanet::AddTarget(std::vector<cSpaceEntity*>& list, cEventFunction handler, cSpaceEntity* target)
{
    if (!target || !GetOwnerEmpire())
        return;
    cEventHolder& events = target->GetEvents();
    events.Add(Subscription(handler, *target));
    if (!events.IsFiring())
        events.Purge();
    list.push_back(target);
}

void cAIPlanet::Unsubscribe(cSpaceEntity& target, cEventFunction handler)
{
    target.GetEvents().RemoveIf(
        [&](const cEvent& event) { return event.m_ID == ENTITY_EVENT_CHANGED && event.Calls(this, handler); });
}

void cAIPlanet::RemoveTarget(std::vector<cSpaceEntity*>& list, cEventFunction handler, cRoot* target)
{
    const auto place =
        std::ranges::find_if(list, [&](const cSpaceEntity* e) { return static_cast<const cRoot*>(e) == target; });
    if (place == list.end())
        return;
    cSpaceEntity* entity = *place;
    Unsubscribe(*entity, handler);
    list.erase(place);
}

void cAIPlanet::ClearTargets(std::vector<cSpaceEntity*>& list, cEventFunction handler)
{
    while (!list.empty())
    {
        // Between a load's setting of pointers and its start, a target that the save lacked is an empty place.
        if (list.front())
            Unsubscribe(*list.front(), handler);
        list.front() = list.back();
        list.pop_back();
    }
}

void cAIPlanet::AddTargetEntityCannon(cSpaceEntity* target)
{
    AddTarget(m_TargetEntityCannonArray, cEventFunction::Of<&cAIPlanet::RemoveTargetEntityCannon>(), target);
}

void cAIPlanet::AddTargetEntityTurret(cSpaceEntity* target)
{
    AddTarget(m_TargetEntityTurretArray, cEventFunction::Of<&cAIPlanet::RemoveTargetEntityTurret>(), target);
}

void cAIPlanet::AddTargetEntityBlaster(cSpaceEntity* target)
{
    AddTarget(m_TargetEntityBlasterArray, cEventFunction::Of<&cAIPlanet::RemoveTargetEntityBlaster>(), target);
}

void cAIPlanet::RemoveTargetEntityCannon(cRoot* target)
{
    RemoveTarget(m_TargetEntityCannonArray, cEventFunction::Of<&cAIPlanet::RemoveTargetEntityCannon>(), target);
}

void cAIPlanet::RemoveTargetEntityTurret(cRoot* target)
{
    RemoveTarget(m_TargetEntityTurretArray, cEventFunction::Of<&cAIPlanet::RemoveTargetEntityTurret>(), target);
}

void cAIPlanet::RemoveTargetEntityBlaster(cRoot* target)
{
    RemoveTarget(m_TargetEntityBlasterArray, cEventFunction::Of<&cAIPlanet::RemoveTargetEntityBlaster>(), target);
}

void cAIPlanet::ClearTargetEntityCannonArray()
{
    ClearTargets(m_TargetEntityCannonArray, cEventFunction::Of<&cAIPlanet::RemoveTargetEntityCannon>());
}

void cAIPlanet::ClearTargetEntityTurretArray()
{
    ClearTargets(m_TargetEntityTurretArray, cEventFunction::Of<&cAIPlanet::RemoveTargetEntityTurret>());
}

void cAIPlanet::ClearTargetEntityBlasterArray()
{
    ClearTargets(m_TargetEntityBlasterArray, cEventFunction::Of<&cAIPlanet::RemoveTargetEntityBlaster>());
}

void cAIPlanet::ResetForNewOwner()
{
    ClearTargetEntityCannonArray();
    ClearTargetEntityTurretArray();
    ClearTargetEntityBlasterArray();
}
