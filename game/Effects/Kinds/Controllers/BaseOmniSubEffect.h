#pragma once

#include "game/Effects/BaseSubEffect.h"
#include "game/Effects/Kinds/ColorVibration.h"

/// A point light in the owner's scene. The kind has no name: code makes one with CreatorOf<cOmniSubEffect>.
class cBaseOmniSubEffect final : public cBaseSubEffect
{
public:
    /// Whether `Ambient` becomes the ambient colour of the whole scene.
    Effect::cVarBool& m_EnableAmbient = m_params.AddBool("EnableAmbient");

    Effect::cVarKeyVec3& m_RelPos = m_anim.AddKeyVec3("RelPos"); ///< From the anchor, along the effect's axes.
    Effect::cVarKeyFloat& m_NearRange = m_anim.AddKeyFloat("NearRange");
    Effect::cVarKeyFloat& m_FarRange = m_anim.AddKeyFloat("FarRange");
    Effect::cVarKeyARGB& m_Ambient = m_anim.AddKeyARGB("Ambient");
    Effect::cVarKeyARGB& m_Diffuse = m_anim.AddKeyARGB("Diffuse");
    Effect::cVarKeyARGB& m_Specular = m_anim.AddKeyARGB("Specular");
    Effect::cVarKeyFloat& m_Intensity = m_anim.AddKeyFloat("Intensity", {0, 1});
    cColorVibration m_Vibration{m_anim}; ///< Of the diffuse colour.
};
