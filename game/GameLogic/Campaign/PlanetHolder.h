#pragma once

#include "COMMON/Nomfc/CString.h"
#include "game/GameLogic/GameDataHolder.h"

#include <vector>

class cByteReader;
class cByteWriter;
class cPlanet;

/// A planet of a solar-system slot: its owner, economy, type and the inventions of its buildings.
class cGameDataHolder::cPlanetHolder
{
public:
    cPlanetHolder() = default;
    /// Takes what the record keeps, and writes it to the script run log.
    explicit cPlanetHolder(const cPlanet& planet);

    /// Gives the planet of the identifier the owner, economy and type back, and builds the buildings whose
    /// inventions the owner has. A missing planet or owner is warned of, and nothing changes.
    void Restore() const;

    void Save(cByteWriter& writer) const;
    void Load(cByteReader& reader, int version);

    bool m_Selected = false; ///< Kept and saved only.
    CString m_StringID;
    CString m_OwnerStringID;
    CString m_Name;
    CString m_BaseName; ///< Kept and saved only.
    int m_Tax = 0;
    float m_Population = 0;
    float m_Morale = 0;
    float m_CapacitySliderWanted = 0;
    float m_CapacitySlider = 0;
    CString m_PlanetType;
    std::vector<CString> m_Buildings; ///< Invention identifiers.
};
