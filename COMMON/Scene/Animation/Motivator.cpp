#include "COMMON/Scene/Animation/Motivator.h"

void cMotivator::SetMover(std::unique_ptr<cMover> mover)
{
    m_Mover = std::move(mover);
    if (m_Mover)
        m_Mover->SetOwner(*this);
}

void cMotivator::TakeBaseMover(const cBaseMotivator& base)
{
    if (base.m_MoverPrototype)
        SetMover(base.m_MoverPrototype->CreateMover());
    SetHidden(base.m_Hidden);
}

void cMotivator::CopyTo(cMotivator& other) const
{
    other.SetHidden(m_Hidden);
    if (m_Mover)
        other.SetMover(m_Mover->Clone());
}
