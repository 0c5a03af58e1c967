#pragma once

#include "game/Effects/Parameters/VarSection.h"

#include <optional>

/// The band of distances from the camera in which a kind shows. As a member of its definition, it declares the group
/// `Fade` in its place. While its switch is off, everything shows in full.
class cDistanceFade
{
public:
    cDistanceFade(Effect::cVarSection& parameters, const Effect::cVarBool& enabled);

    /// Exchanges the four distances until they are in the order that their names suggest.
    void Sort();

    /// Whether all of a sphere, whose centre is that far away, lies outside the band.
    bool Hides(float distance, float radius) const;

    /// The factor on alpha; nothing outside the band.
    std::optional<float> GetOpacity(float distance) const;

private:
    const Effect::cVarBool& m_Enabled;
    Effect::cVarSection& m_Group;
    Effect::cVarFloat& m_HideFar = m_Group.AddFloat("HideFar", 1000);
    Effect::cVarFloat& m_VisibleFar = m_Group.AddFloat("VisibleFar", 900);
    Effect::cVarFloat& m_VisibleNear = m_Group.AddFloat("VisibleNear", 100);
    Effect::cVarFloat& m_HideNear = m_Group.AddFloat("HideNear", 0);
};
