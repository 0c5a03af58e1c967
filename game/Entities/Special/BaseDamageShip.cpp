#include "game/Entities/Special/BaseDamageShip.h"

#include "game/Entities/Special/KindKeys.h"

void cDamageKeys::Read(const cIASection& section)
{
    ReadKindKey(section, "Distance", m_Distance);
    ReadKindKey(section, "MinDamage", m_MinDamage);
    ReadKindKey(section, "MaxDamage", m_MaxDamage);
}

void cBaseDamageShip::ReadParameters(const cIASection& section)
{
    cBaseShip::ReadParameters(section);
    m_Keys = cDamageKeys{};
    m_Keys.Read(section);
}
