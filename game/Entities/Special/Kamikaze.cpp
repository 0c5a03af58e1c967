#include "game/Entities/Special/Kamikaze.h"

#include "game/Entities/Ships/Group.h"

cKamikaze::cKamikaze() = default;

void cKamikaze::InitFromBase(const cBaseProduct& base)
{
    cShip::InitFromBase(base);
    m_Keys = static_cast<const cBaseKamikaze&>(base).m_Keys;
}

void cKamikaze::ReadInstanceParameters(const cIASection& section)
{
    cShip::ReadInstanceParameters(section);
    m_Keys = static_cast<const cBaseKamikaze&>(Type()).m_Keys;
    m_Keys.Read(section);
}

uint32_t cKamikaze::ControllerRefreshRare()
{
    if (!IsAlive() || m_UnderProduction)
        return 0;
    cShip::ControllerRefreshRare();
    if (!IsAlive())
        return 0;
    // A kamikaze is steered by its own rules, never by the computer player's.
    if (cGroup* group = GetGroup())
        group->SetDisableAIControl(true);
    return 0;
}
