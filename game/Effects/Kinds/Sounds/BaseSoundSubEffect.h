#pragma once

#include "game/Effects/BaseSubEffect.h"

/// The kind "sound": one file, heard without a position. Of the common keys only `Looped` counts, and of its own only
/// `Sound`; the others are kept for the files that have them.
class cBaseSoundSubEffect final : public cBaseSubEffect
{
public:
    Effect::cVarBool& m_EnableFake3D = m_params.AddBool("EnableFake3D");
    Effect::cVarFloat& m_Volume = m_params.AddFloat("Volume");
    Effect::cVarFile& m_Sound = m_params.AddFile("Sound", "wav");

    Effect::cVarSection& m_Fake3D = m_params.AddSection("Fake3D");
    Effect::cVarFloat& m_DoplerFactor = m_Fake3D.AddFloat("DoplerFactor");
    Effect::cVarFloat& m_MinDistance = m_Fake3D.AddFloat("MinDistance");
    Effect::cVarFloat& m_MaxDistance = m_Fake3D.AddFloat("MaxDistance");
};
