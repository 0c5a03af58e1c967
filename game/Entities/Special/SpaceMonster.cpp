#include "game/Entities/Special/SpaceMonster.h"
#include "game/Entities/Special/SpecialActs.h"

#include "COMMON/Factory/MemberTable.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Scene/Models/BaseModel.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/ProfileScope.h"

#include <cmath>

namespace
{
/// Animation time units per second of game time.
constexpr float ANIMATION_SPEED = 3000.0f;
} // namespace

void cSpaceMonster::RegisterMembers(cMemberTable& members) const
{
    cShip::RegisterMembers(members);
    members.AddMember("Time", &cSpaceMonster::m_Time);
}

uint32_t cSpaceMonster::ControllerRefresh()
{
    // A landing removes and destroys the ship from inside the movement: that result must reach the timer server.
    if (const uint32_t moved = cShip::ControllerRefresh(); moved != TIMER_KEEP || !IsAlive())
        return moved;
    PROFILE_SCOPE("Entity", "SpaceMonster_ControllerRefresh");
    cModel* model = GetModel();
    const cBaseModel* base = model ? model->GetBaseModel() : nullptr;
    // Without a first animation of some length there is nothing to loop: the monster keeps its pose.
    if (!base || base->GetAnimationCount() == 0 || base->GetAnimation(0).m_Length <= 0)
        return 0;
    const float length = base->GetAnimation(0).m_Length;
    model->SetFrame(0, m_Time, 1.0f);
    m_Time += GameTimerServer().GetFrameTime() * ANIMATION_SPEED;
    if (m_Time >= length)
    {
        cSpecialActs::Count(cSpecialActs::MONSTER_LOOP);
        m_Time = std::fmod(m_Time, length);
    }
    return 0;
}
