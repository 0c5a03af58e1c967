#pragma once

#include "game/Entities/Core/BaseControllableEntity.h"

/// The type of a group, read from game_inf/bases/group.inf. Levels name it "group".
class cBaseGroup : public cBaseControllableEntity
{
public:
    DECLARE_KIND(cBaseGroup, cBaseControllableEntity);

    /// The controllable entity's keys, then "RadarEffect": an effect name and an optional preload flag.
    void ReadParameters(const cIASection& section) override;

    /// The slot "Group::RadarRange" in the type's effect server; -1 when the type draws no radar circle.
    int m_RadarEffect = -1;
};
