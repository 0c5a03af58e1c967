#include "game/Entities/Space/Objects/SpaceObject.h"

#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/System/InfAnalyzer/IAItem.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "game/Entities/Space/KindModel.h"

void cBaseSpaceObject::ReadParameters(const cIASection& section)
{
    cBaseSpaceEntity::ReadParameters(section);
    const cIAItem* destructor = section.GetItem("Destructor");
    m_Destructor = destructor && destructor->GetInt() != 0;
}

void cSpaceObject::InitFromBase(const cBaseProduct& base)
{
    if (const auto* type = dynamic_cast<const cBaseSpaceEntity*>(&base))
        m_Model = LoadKindModel(*type);
    cSpaceEntity::InitFromBase(base);
}
