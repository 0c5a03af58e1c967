#pragma once

#include "game/Effects/BaseSubEffect.h"

/// The kind "parentcontroller": hides, tints or fades the owner. Each track acts only if its switch is on.
class cBaseParentControllerSubEffect final : public cBaseSubEffect
{
public:
    Effect::cVarBool& m_EnableHide = m_params.AddBool("EnableHide");
    Effect::cVarBool& m_EnableParentHide = m_params.AddBool("EnableParentHide");
    Effect::cVarBool& m_EnableDiffuse = m_params.AddBool("EnableDiffuse");
    Effect::cVarBool& m_EnableTransparency = m_params.AddBool("EnableTransparency");

    /// Of the attach node, and of its parent.
    Effect::cVarKeyBool& m_Hide = m_anim.AddKeyBool("Hide");
    Effect::cVarKeyBool& m_ParentHide = m_anim.AddKeyBool("ParentHide");

    /// Of all materials of the model.
    Effect::cVarSection& m_Color = m_anim.AddSection("Color");
    Effect::cVarKeyARGB& m_Diffuse = m_Color.AddKeyARGB("Diffuse");
    Effect::cVarKeyARGB& m_Specular = m_Color.AddKeyARGB("Specular");                   ///< Kept, but not applied.
    Effect::cVarKeyFloat& m_Transparency = m_Color.AddKeyFloat("Transparency", {0, 1}); ///< 1 is opaque.
};
