#include "game/Entities/Space/Fields/Nebulae.h"

#include "COMMON/Scene/Models/DynamicModel.h"
#include "game/Entities/Space/KindModel.h"

void cNebulae::InitFromBase(const cBaseProduct& base)
{
    if (const auto* type = dynamic_cast<const cBaseSpaceEntity*>(&base))
    {
        std::unique_ptr<cDynamicModel> model = LoadKindModel(*type);
        if (model)
            SpinSpriteGroups(*model);
        m_Model = std::move(model);
    }
    cStrategicEntity::InitFromBase(base);
}
