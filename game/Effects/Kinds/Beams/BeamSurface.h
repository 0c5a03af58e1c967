#pragma once

#include "game/Effects/Kinds/ColorVibration.h"
#include "game/Effects/Kinds/EffectSkin.h"

/// What covers a straight beam: a texture that scrolls along it and may be a sequence, and a pulse of colour. As a
/// member of a definition, it declares these parameters and tracks in its place.
struct cBeamSurface
{
    cBeamSurface(Effect::cVarSection& parameters, Effect::cVarSection& tracks)
        : m_UVWindow(parameters.AddFloat("UVWindow", 1)),
          m_Skin(parameters),
          m_Texture(tracks.AddKeyFloat("Texture", {.m_Min = 0})),
          m_UVOffset(tracks.AddKeyFloat("UVOffset")),
          m_Vibration(tracks)
    {
    }

    /// Null without textures.
    cTexture* GetFrame(float t) const { return m_Skin.GetFrame(m_Texture.SampleLinear(t)); }

    const Effect::cVarFloat& m_UVWindow; ///< How much of the texture lies between the two ends.
    cEffectSkin m_Skin;
    const Effect::cVarKeyFloat& m_Texture;
    const Effect::cVarKeyFloat& m_UVOffset;
    cColorVibration m_Vibration;
};
