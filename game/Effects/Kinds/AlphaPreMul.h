#pragma once

#include "game/Effects/Parameters/VarSection.h"

/// Whether a kind multiplies its colours by their alpha, so that they fade under additive blending too. As a member of
/// its definition, it declares the flag `EnableAlphaPreMul` in its place.
class cAlphaPreMul
{
public:
    explicit cAlphaPreMul(Effect::cVarSection& parameters) : m_Enabled(parameters.AddBool("EnableAlphaPreMul")) {}

    frgba Apply(const frgba& color) const { return m_Enabled.Get() ? color.Premultiplied() : color; }

    /// Fades alpha by the opacity first, and limits the channels last.
    argb Pack(const frgba& color, float opacity = 1) const { return Apply(color * frgba(1, 1, 1, opacity)).ToArgb(); }

private:
    const Effect::cVarBool& m_Enabled;
};
