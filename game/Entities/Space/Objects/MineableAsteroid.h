#pragma once

#include "game/Entities/Space/Objects/SpaceObject.h"

/// The type of a mineable asteroid: the space object's keys and "ExploitRate", which it must give.
class cBaseMineableAsteroid : public cBaseSpaceObject
{
public:
    DECLARE_KIND(cBaseMineableAsteroid, cBaseSpaceObject);

    /// A type without "ExploitRate" is refused with an error that names its file.
    void ReadParameters(const cIASection& section) override;

    float m_ExploitRate = 0; ///< What a mining ship takes, per second of game time.
};

/// An asteroid with a stock of resources that mining ships turn into money. A mining base claims it while it mines
/// it; the asteroid itself does nothing when its stock is gone.
class cMineableAsteroid : public cSpaceObject
{
    DECLARE_PRODUCT(cMineableAsteroid, cSpaceObject, 36);
    using cDefinition = cBaseMineableAsteroid;

    /// The stock comes from "Capacity", 10000 without it.
    void ReadInstanceParameters(const cIASection& section) override;

    /// "#iC_ENTITY_27#: " and a word for how much is left.
    CString GetInfoText() const;

    /// Takes what a mining base mines in that many seconds, at most what is left, and returns it.
    float Exploit(float seconds);

    const cBaseMineableAsteroid* GetBase() const { return static_cast<const cBaseMineableAsteroid*>(m_Base); }

    static constexpr float FULL_CAPACITY = 10000;

    bool m_Occupied = false;          ///< Saved; a mining base has it as its target.
    float m_Capacity = FULL_CAPACITY; ///< Saved; the resources left.

protected:
    void RegisterMembers(cMemberTable& members) const override;
};
