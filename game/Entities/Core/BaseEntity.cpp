#include "game/Entities/Core/BaseEntity.h"

#include "COMMON/System/InfAnalyzer/IASection.h"

void cBaseEntity::ReadParameters(const cIASection& section)
{
    cBaseProduct::ReadParameters(section);
    section.Read("TypeName", m_TypeName);
}
