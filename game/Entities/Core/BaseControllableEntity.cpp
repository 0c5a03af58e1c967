#include "game/Entities/Core/BaseControllableEntity.h"

#include "COMMON/System/InfAnalyzer/IAItem.h"
#include "COMMON/System/InfAnalyzer/IASection.h"

void cBaseControllableEntity::ReadParameters(const cIASection& section)
{
    cBaseSpaceEntity::ReadParameters(section);
    m_ForceVisible = false;
    m_Discoverable = false;
    if (const cIAItem* item = section.GetItem("ForceVisible"))
        m_ForceVisible = item->GetBool();
    if (const cIAItem* item = section.GetItem("Discoverable"))
        m_Discoverable = item->GetBool();
}
