#pragma once

#include "game/Effects/Kinds/Particles/BaseEmitterSubEffect.h"

using cSphereFrameValues = cEmitterFrameValues;

/// The definition of the kind "sphere": particles in a ball or a shell. It needs no more than every emitter has.
class cBaseSphereSubEffect final : public cBaseEmitterSubEffect
{
};
