#pragma once

#include "COMMON/Graphics/Materials/Material.h"
#include "COMMON/Graphics/Textures/Texture.h"
#include "game/Effects/Parameters/VarSection.h"

#include <optional>
#include <vector>

using cTextureList = std::vector<tRef<cTexture>>;

/// Reloads the textures in the list, then replaces them by the named one, ready to draw with. As a sequence, the name
/// stands for all files of its folder and extension, or else all its DDS files, in the byte order of their names.
/// An empty name gives an empty list.
void LoadTextureSequence(cTextureList& textures, const CString& name, bool sequence);

/// The frame, of `count`, at a position in a sequence, where every whole number is the first. Below 0 counts as 0.
int SequenceFrame(int count, float position);

/// The texture at that position; null for an empty list.
cTexture* GetSequenceFrame(const cTextureList& textures, float position);

/// The material and the textures of a kind that draws. As a member of its definition, it declares the files `Material`
/// and `Texture` in its place.
class cEffectSkin
{
public:
    explicit cEffectSkin(Effect::cVarSection& parameters);

    /// For a kind that has declared the two itself.
    cEffectSkin(const Effect::cVarFile& material, const Effect::cVarFile& texture);

    /// With `offerTextures`, the material's `TextureSource` keys pick from the textures. Throws for a damaged file or a
    /// missing material.
    void Load(bool sequence = false, bool offerTextures = false);

    /// Has no passes if no material is named.
    const cMaterial& GetMaterial() const { return m_Material; }
    const cTextureList& GetTextures() const { return m_Textures; }

    /// See GetSequenceFrame.
    cTexture* GetFrame(float position = 0) const { return GetSequenceFrame(m_Textures, position); }

    /// For an instance that makes its own geometry, and puts its frames on this pass with SetPassTexture: a copy of the
    /// first pass. Nothing if there is none or it has no layer; the instance then has nothing to draw with.
    std::optional<cMaterialPass> CopyFirstPass() const;

private:
    const Effect::cVarFile& m_MaterialFile;
    const Effect::cVarFile& m_TextureFile;
    cMaterial m_Material;
    cTextureList m_Textures;
};
