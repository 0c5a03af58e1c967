#include "game/Entities/Space/Objects/BackgroundSphere.h"
#include "game/Entities/Core/TypeModel.h"

#include "COMMON/Scene/Models/SkyBox.h"
#include "COMMON/System/ProfileScope.h"

void cBackgroundSphere::InitFromBase(const cBaseProduct& base)
{
    const auto* type = dynamic_cast<const cBaseSpaceEntity*>(&base);
    if (type && !type->m_Model.IsEmpty())
    {
        PROFILE_SCOPE("BModLoad", "LoadModel");
        m_Model = LoadTypeModel<cSkyBox>(*type, type->m_Model);
    }
    cSpaceEntity::InitFromBase(base);
}
