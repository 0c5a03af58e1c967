#pragma once

#include "COMMON/Factory/Product.h"
#include "COMMON/Nomfc/CString.h"
#include "game/GameLogic/GameDataHolder.h"

#include <vector>

class cByteReader;
class cByteWriter;
class cHero;
class cHeroSkill;
class cSpaceEntity;

/// A hero as a later level rebuilds it: name, looks, experience, rank, upkeep, skills, and the planet or group it
/// led.
class cGameDataHolder::cHeroHolder
{
public:
    cHeroHolder();
    /// Takes what the record keeps from a live hero, with a copy of each skill.
    explicit cHeroHolder(const cHero& hero);
    ~cHeroHolder();

    /// The hero of the own empire: a live one with the identifier, else a new one. It leads its post again when
    /// the own empire holds it; else it waits for a slot restore to make it. A main hero rises to the level's rank.
    cHero* Restore() const;

    void Save(cByteWriter& writer) const;
    void Load(cByteReader& reader, int version);

    bool m_Selected = false; ///< The transfer screen marks the heroes that the player takes along.
    CString m_StringID;
    CString m_Name;
    CString m_Head;
    int m_XP = 0;
    int m_Rank = 0;
    bool m_MainHero = false;
    CString m_AssignedID; ///< The planet or group led; empty for a free hero.
    CString m_AssignedName;
    float m_UpkeepMultiplier = 1.0F;
    float m_BaseUpkeep = 0;
    int m_Type = 0;
    int m_FaceType = 0;
    CString m_InfoText; ///< For display; not saved.
    /// Copies that no walk of the product holder meets: they belong to no level.
    std::vector<tProductPtr<cHeroSkill>> m_Skills;
};

/// Puts the hero on the post as a restored hero goes back: a planet or a group that has no hero takes it, anything
/// else leaves it free.
void AssignRestoredHero(cHero& hero, cSpaceEntity& post);
