#pragma once

#include "COMMON/System/Root.h"

class cEffectTarget;

namespace Effect
{
/// An anchor's hold on an entity, which lets go when that announces its destruction.
class cTargetLink final : public cRoot
{
public:
    explicit cTargetLink(cEffectTarget& target);
    ~cTargetLink() override;

    cTargetLink(const cTargetLink&) = delete;
    cTargetLink& operator=(const cTargetLink&) = delete;

    /// Null from then on.
    cEffectTarget* Get() const { return m_Target; }

private:
    void OnEntityDestroyed();

    cEffectTarget* m_Target;
};
} // namespace Effect
