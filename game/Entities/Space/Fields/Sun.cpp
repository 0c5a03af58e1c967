#include "game/Entities/Space/Fields/Sun.h"

#include "COMMON/Scene/Models/DynamicModel.h"
#include "game/Entities/Space/KindModel.h"

void cSun::InitFromBase(const cBaseProduct& base)
{
    if (const auto* type = dynamic_cast<const cBaseSpaceEntity*>(&base))
        m_Model = LoadKindModel(*type);
    cStrategicEntity::InitFromBase(base);
}
