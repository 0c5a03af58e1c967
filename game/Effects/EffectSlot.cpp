#include "game/Effects/EffectSlot.h"

#include "game/Effects/EffectSystem.h"

cBaseEffect& cEffectSlot::GetDefinition()
{
    if (!m_definition)
        m_definition = &GetEffectDefinition(m_effectFile);
    return *m_definition;
}
