#include "game/Effects/BaseSubEffectCreator.h"

#include "COMMON/System/InfAnalyzer/IASection.h"

std::unique_ptr<cBaseSubEffect> cBaseSubEffectCreator::Create(const cIASection& section) const
{
    std::unique_ptr<cBaseSubEffect> definition = CreateBlank(section.GetName());
    definition->ReadParameters(section);
    return definition;
}

std::unique_ptr<cBaseSubEffect> cBaseSubEffectCreator::CreateBlank(const CString& name) const
{
    std::unique_ptr<cBaseSubEffect> definition = m_NewDefinition();
    definition->m_Creator = this;
    definition->m_name = name;
    return definition;
}
