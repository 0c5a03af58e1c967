#pragma once

#include "COMMON/Graphics/Materials/MaterialPass.h"

class cMaterial;
class cTexture;

/// Puts a texture on a stage of a pass. Does nothing if the pass has no such stage, or the texture is null.
void SetPassTexture(cMaterialPass& pass, cTexture* texture, int stage = 0);

/// What the ready-made shapes share: a pass of their own. It starts as the built-in effect pass, which blends the
/// vertex colour over everything and shows no texture.
class cEffectShape
{
public:
    /// Takes the material's first pass, or if it has none, the built-in one.
    void SetMaterial(const cMaterial& material);

    void SetTexture(cTexture* texture, int stage = 0) { SetPassTexture(m_pass, texture, stage); }

    cMaterialPass m_pass;

protected:
    cEffectShape();
};
