#pragma once

#include "game/Entities/Core/BaseSpaceEntity.h"

#include <memory>
#include <vector>

class cBasePod;

/// The type definition of planets: its radar, the effect slots of its radar, terraforming and storm, the invention
/// that its planets are bound to, whether they are moons, and the buildings that can stand on them.
class cBasePlanet : public cBaseSpaceEntity
{
public:
    DECLARE_KIND(cBasePlanet, cBaseSpaceEntity);

    cBasePlanet();
    ~cBasePlanet() override;

    /// After the space entity's keys: "Invention" and "IsMoon", which are required; "RadarRange", the four effect
    /// keys and the "BasePods" descriptions.
    void ReadParameters(const cIASection& section) override;

    /// The first building description whose "ID" is exactly that; null if there is none.
    const cBasePod* FindBasePod(const CString& id) const;

    /// The last building description whose invention has that identifier, whatever its case; null if none.
    const cBasePod* FindBasePodOfInvention(const CString& inventionID) const;

    int m_RadarRange = 0;
    int m_RadarEffect = -1;                            ///< Effect slot "Planet::RadarRange"; -1 for none.
    int m_TerraformEffect = -1;                        ///< Effect slot "Planet::Terraform".
    int m_ReverseTerraformEffect = -1;                 ///< Effect slot "Planet::ReverseTerraform".
    int m_StormEffect = -1;                            ///< Effect slot "Planet::Storm".
    std::vector<std::unique_ptr<cBasePod>> m_BasePods; ///< The buildings of planets of the type, in file order.
    CString m_Invention;                               ///< In lower case.
    bool m_IsMoon = false;
    CString m_OrbitsAroundName; ///< No key fills it; a planet starts with it.

private:
    void ReadEffectSlot(const cIASection& section, const char* key, const char* slotName, int& slot);
    void ReadBasePods(const cIASection& section);
};
