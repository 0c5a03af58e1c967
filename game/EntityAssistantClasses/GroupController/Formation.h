#pragma once

#include "COMMON/Datatypes/Array.h"
#include "COMMON/Math/Vec3.h"
#include "COMMON/Nomfc/CString.h"

#include <memory>

class cIASection;
class cShip;

/// One formation of the formation table: where each ship of a group stands relative to the group, how the group's
/// computer player attacks in it and how far it guards. Save games, messages and ship types name it by its key. The
/// table's records are shared, so that a group that holds one may read it at its end, after the table went.
class cFormation : public std::enable_shared_from_this<cFormation>
{
public:
    cFormation() = default;

    /// Reads a top-level section of the formation file, the formation at `index`. A position item with fewer than
    /// three numbers is a cException naming the file.
    cFormation(const cIASection& section, int index);

    /// Position `slot` scaled by the spacing factor of the ship type's class size. A slot past the last position
    /// takes the last, and a class size that the factor list lacks takes the factor 1.
    tVec3<float> GetShipOffset(int slot, const cShip& ship) const;
    tVec3<float> GetShipOffset(int slot, int classSize) const;

    /// The computer player's attack mode for this formation: Mode 1 gives 0, Mode 2 gives 1, anything else 2.
    int GetAIAttackMode() const;

    /// The file that a section came from, for errors.
    static CString GetSourceName(const cIASection& section);

    CString m_Key;  ///< The section's name as written; the formation's identifier everywhere else.
    CString m_Name; ///< The display name: the item "english" of the sub-section Name, or empty.
    int m_Index = 0;
    int m_Mode = 0;
    float m_GuardDistance = 0; ///< Truncated to a whole number.
    tArray<tVec3<float>> m_Positions;
};
