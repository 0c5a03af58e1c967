#pragma once

#include "COMMON/Nomfc/CString.h"
#include "game/GameLogic/GameDataHolder.h"

class cByteReader;
class cByteWriter;
class cInvention;

/// The research state of one invention of one empire, kept from a level for the next.
class cGameDataHolder::cInventionHolder
{
public:
    cInventionHolder() = default;
    explicit cInventionHolder(const cInvention& invention);

    /// Gives the empire's invention of the level the state; one under research goes on with the capacity that was
    /// left. A missing empire is passed over; a missing invention is logged.
    void Restore() const;

    void Save(cByteWriter& writer) const;
    void Load(cByteReader& reader, int version);

    CString m_StringID;
    CString m_OwnerStringID;
    int m_State = 0;
    float m_RemainingResearchCapacity = 0;
    bool m_ProtoType = false;
};
