#pragma once

#include "game/Effects/BaseSubEffect.h"

#include <array>

/// The kind "sound3d": one of up to four files, heard from the effect's place.
class cBaseSound3dSubEffect final : public cBaseSubEffect
{
public:
    /// Starts the sound afresh `RepeatTime` times in each duration of the effect, and never loops it.
    Effect::cVarBool& m_EnableAutoRepeat = m_params.AddBool("EnableAutoRepeat");

    /// These make the effect's first value scale the volume, and its vector 0 the velocity of the sound.
    Effect::cVarBool& m_EnableVolumeFactor = m_params.AddBool("EnableVolumeFactor");
    Effect::cVarBool& m_EnableVelocityParam = m_params.AddBool("EnableVelocityParam");

    Effect::cVarFloat& m_RepeatTime = m_params.AddFloat("RepeatTime", 1, {.m_Min = 1});

    /// The first is a choice even if it names no file.
    Effect::cVarFile& m_Sound = m_params.AddFile("Sound", "wav");
    std::array<Effect::cVarFile*, 3> m_OtherSounds = {
        &m_params.AddFile("Sound2", "wav"), &m_params.AddFile("Sound3", "wav"), &m_params.AddFile("Sound4", "wav")};

    /// Percent.
    Effect::cVarFloat& m_Chance = m_params.AddFloat("Chance", 100, {0, 100});
    Effect::cVarFloat& m_Volume = m_params.AddFloat("Volume", 100, {0, 100});

    Effect::cVarFloat& m_MinDistance = m_params.AddFloat("MinDistance");
    Effect::cVarFloat& m_MaxDistance = m_params.AddFloat("MaxDistance", 1000);
};
