#pragma once

#include "COMMON/Datatypes/Ref.h"
#include "COMMON/Scene/Animation/BaseMover.h"

/// The part of a definition that an instance's cMotivator starts from.
struct cBaseMotivator
{
    tRef<cBaseMover> m_MoverPrototype;
    bool m_Hidden = false;
};
