#include "game/Entities/Space/KindModel.h"

#include "COMMON/Scene/Sprites/SpriteGroup.h"
#include "COMMON/System/ProfileScope.h"
#include "COMMON/System/Random.h"
#include "game/Entities/Core/BaseSpaceEntity.h"
#include "game/Entities/Core/TypeModel.h"

namespace
{
// Channel 0 serves looks alone, so a spin drawn on one machine shifts nothing that the machines compare.
constexpr int LOOKS_CHANNEL = 0;
constexpr float MAX_SPIN = 0.125f;
} // namespace

std::unique_ptr<cDynamicModel> LoadKindModel(const cBaseSpaceEntity& type)
{
    if (type.m_Model.IsEmpty())
        return nullptr;
    PROFILE_SCOPE("BModLoad", "LoadModel");
    std::unique_ptr<cDynamicModel> model = LoadTypeModel(type, type.m_Model);
    model->SetLightGroup(ENTITY_LIGHT_GROUP);
    return model;
}

void SpinSpriteGroups(cDynamicModel& model)
{
    for (cSpriteGroup* group : model.GetSpriteGroups())
    {
        const int draw = Random(LOOKS_CHANNEL, 0, cRandom::MAX_DRAW);
        group->SpinSpeed = (0.5f - static_cast<float>(draw) / cRandom::MAX_DRAW) * 2 * MAX_SPIN;
    }
}
