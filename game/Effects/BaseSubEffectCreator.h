#pragma once

#include "game/Effects/SubEffect.h"

#include <memory>

/// Makes the two halves of a kind. CreatorOf gives the one for each.
struct cBaseSubEffectCreator
{
    /// A definition that is named after the section and has read it.
    std::unique_ptr<cBaseSubEffect> Create(const cIASection& section) const;

    /// A definition with the kind's defaults and no resources.
    std::unique_ptr<cBaseSubEffect> CreateBlank(const CString& name) const;

    std::unique_ptr<cBaseSubEffect> (*m_NewDefinition)();
    std::unique_ptr<cSubEffect> (*m_NewInstance)(const cBaseSubEffect&, cEffect&);
};

/// The creator of the kind whose running half is `Instance`, a tSubEffect of `Definition` or of one of its bases.
template <class Instance, class Definition = typename Instance::cDefinition>
inline constexpr cBaseSubEffectCreator CreatorOf = {
    []() -> std::unique_ptr<cBaseSubEffect> { return std::make_unique<Definition>(); },
    [](const cBaseSubEffect& definition, cEffect& effect) -> std::unique_ptr<cSubEffect> {
        return std::make_unique<Instance>(static_cast<const Definition&>(definition), effect);
    }};
