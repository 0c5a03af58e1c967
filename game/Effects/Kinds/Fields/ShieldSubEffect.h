#pragma once

#include "game/Effects/Kinds/AlphaPreMul.h"
#include "game/Effects/Kinds/EffectSkin.h"
#include "game/Effects/Kinds/Fields/ModelSubEffect.h"

class cBaseShieldSubEffect final : public cBaseSubEffect
{
public:
    void LoadResources() override { LoadTextureSequence(m_Textures, m_TextureFile.Get(), m_EnableTextureSeq.Get()); }

    /// Null without textures.
    cTexture* GetFrame(float t) const { return GetSequenceFrame(m_Textures, m_Texture.SampleLinear(t)); }

    /// Moves, scales and then turns texture coordinates, taken as the row (u, v, 1).
    mat4x4 SampleTextureMatrix(float t) const;

    Effect::cVarBool& m_EnableSizeControl = m_params.AddBool("EnableSizeControl");
    Effect::cVarBool& m_EnableColorFactor = m_params.AddBool("EnableColorFactor");
    cAlphaPreMul m_AlphaPreMul{m_params};
    Effect::cVarBool& m_EnableTextureSeq = m_params.AddBool("EnableTextureSeq");
    Effect::cVarBool& m_EnableDirected = m_params.AddBool("EnableDirected");
    Effect::cVarBool& m_EnableParent = m_params.AddBool("EnableParent", true);
    Effect::cVarBool& m_EnableTransparency = m_params.AddBool("EnableTransparency");
    Effect::cVarFile& m_ModelFile = m_params.AddFile("Model", "bmod");
    Effect::cVarFile& m_TextureFile = m_params.AddFile("Texture", "dds");
    Effect::cVarInt& m_UVIndex = m_params.AddInt("UVIndex", 0, {.m_Min = 0});
    Effect::cVarInt& m_MaterialPassIndex = m_params.AddInt("MaterialPassIndex", 0, {.m_Min = 0});
    Effect::cVarInt& m_MaterialLayerIndex = m_params.AddInt("MaterialLayerIndex", 0, {.m_Min = 0});
    Effect::cVarFloat& m_SwirlSpeed = m_params.AddFloat("SwirlSpeed");
    Effect::cVarKeyFloat& m_Texture = m_anim.AddKeyFloat("Texture", {.m_Min = 0});
    Effect::cVarKeyVec2& m_UVScale = m_anim.AddKeyVec2("UVScale");
    Effect::cVarKeyVec2& m_UVTranslate = m_anim.AddKeyVec2("UVTranslate");
    Effect::cVarKeyFloat& m_UVRoll = m_anim.AddKeyFloat("UVRoll");
    Effect::cVarKeyVec3& m_Rotate = m_anim.AddKeyVec3("Rotate");
    Effect::cVarKeyVec3& m_RelPos = m_anim.AddKeyVec3("RelPos");
    Effect::cVarKeyVec3& m_SizeFactor = m_anim.AddKeyVec3("SizeFactor");
    Effect::cVarKeyARGB& m_Color = m_anim.AddKeyARGB("Color");
    Effect::cVarKeyFloat& m_Transparency = m_anim.AddKeyFloat("Transparency", {0, 1});
    Effect::cVarKeyFloat& m_VibrantFrequency = m_anim.AddKeyFloat("VibrantFrequency");
    Effect::cVarKeyARGB& m_VibrantColorAmplitude = m_anim.AddKeyARGB("VibrantColorAmplitude");

private:
    cTextureList m_Textures;
};

/// A model from a file, which hangs under the attach node or stands at anchor 0, and which the tracks place, size, tint
/// and texture.
class cShieldSubEffect final : public tSubEffect<cBaseShieldSubEffect, cModelSubEffect>
{
public:
    using tSubEffect::tSubEffect;

    /// Throws for a model file that is missing or damaged. With none named, there is nothing to see.
    void Init() override;
    void Activate(bool start) override;
    void Render(float t) override;

private:
    bool HasItsInputs() const;
    void AdvancePulse(float t);
    argb SampleTint(float t) const;
    void Paint(float t);
    void TransformTexture(float t);
    void Turn(float t);
    void Place(float t);

    // The first step runs from a reading of the clock, which late in a game is too large for a float's phase.
    double m_PulseTime = 0;
    double m_PulsePhase = 0;
};
