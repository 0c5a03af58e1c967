#pragma once

#include "game/Entities/Core/Entity.h"

/// The type definition of a race; it adds nothing to an entity's.
class cBaseRace : public cBaseEntity
{
};

/// The people of an empire: whether it is a main race and how large a population it builds up. A level's races are
/// the children of its "Races" section, in order; the section name is the race's identifier, which empires name.
class cRace : public cEntity
{
    DECLARE_PRODUCT(cRace, cEntity, 14);
    using cDefinition = cBaseRace;

    /// The index that no race is assigned: every race but the first of a level is "not main" by it.
    static constexpr int MainRaceIndex = 0;

    /// The identifiers that a player's race choice 0, 1 and 2 stand for.
    static constexpr const char* CHOICE_NAMES[] = {"HUMAN", "QUELLAN", "MORVITH"};

    /// True for every race but the one at index 0 of the world's race list.
    bool IsNotMainRace() const { return m_RaceID != MainRaceIndex; }

    void ReadInstanceParameters(const cIASection& section) override;

    int m_RaceID = 0;              ///< Index in the world's race list; the world sets it.
    bool m_MainRace = false;       ///< From "IsMainRace".
    float m_PopulationBase = 0.0F; ///< From "PopulationBase"; planets scale it by their type's share for the race.

protected:
    void RegisterMembers(cMemberTable& members) const override;
};
