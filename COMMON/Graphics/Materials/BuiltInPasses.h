#pragma once

#include "COMMON/Graphics/Materials/MaterialPass.h"

/// Passes for drawing that needs no material file; apply one with ApplyPass. They exist before main runs, need no
/// device and never change. None of them culls or lights. Where one uses a texture, or a texture factor that is not
/// named here, the caller sets that after applying it.
namespace cGfxApi
{
/// One opaque colour, depth-tested.
extern const cMaterialPass* const SolidWhitePass;
extern const cMaterialPass* const SolidRedPass;
extern const cMaterialPass* const SolidGreenPass;
extern const cMaterialPass* const SolidBluePass;
extern const cMaterialPass* const SolidYellowPass;
extern const cMaterialPass* const SolidMagentaPass;

/// The vertex colour, with the texture stages off.
extern const cMaterialPass* const UntexturedPass;

/// The texture factor, or the texture tinted by it, blended by the factor's alpha.
extern const cMaterialPass* const FactorBlendPass;
extern const cMaterialPass* const TextureFactorBlendPass;

/// The vertex colour, blended on top of everything.
extern const cMaterialPass* const VertexColorOverlayPass;

/// The same, skipping fully transparent pixels.
extern const cMaterialPass* const VertexColorAlphaTestPass;

/// The vertex colour, depth-tested: opaque, blended, or added, the last two without writing depth.
extern const cMaterialPass* const VertexColorPass;
extern const cMaterialPass* const VertexColorBlendPass;
extern const cMaterialPass* const VertexColorAddPass;

/// Writes depth everywhere, and no colour.
extern const cMaterialPass* const DepthOnlyPass;

/// A clamped texture times the vertex colour, blended as a premultiplied picture or added. Pixels whose alpha is 4 or
/// less are skipped.
extern const cMaterialPass* const PremultipliedTexturePass;
extern const cMaterialPass* const AdditiveTexturePass;

/// Multiplies the frame by a clamped texture, or adds one to it.
extern const cMaterialPass* const ModulateScreenPass;
extern const cMaterialPass* const AddScreenPass;

/// A clamped, filtered texture tinted by the texture factor, on top of everything.
extern const cMaterialPass* const ScreenTexturePass;
} // namespace cGfxApi
