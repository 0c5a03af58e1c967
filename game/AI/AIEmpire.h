#pragma once

#include "COMMON/Factory/Product.h"
#include "game/AI/AISuggestion.h"

#include <array>
#include <memory>
#include <vector>

class cAIFleet;
class cEmpire;
class cSolarSystem;
class cSpaceEntity;

/// The computer player of one empire: its mode and attack mode, whom it attacks and what it guards or occupies, the
/// waits before its first attack, its count of units by role, its fleets and its suggestions for research,
/// production and spy missions. Every real empire owns one, a person's too, and saves it inside its own block; it
/// acts only while its empire is led by the computer.
class cAIEmpire : public cProduct
{
    DECLARE_PRODUCT(cAIEmpire, cProduct, 131);

    /// The modes of the empire's strategy.
    enum eMode : int
    {
        MODE_NONE = 0, ///< Not a real computer empire.
        MODE_GUARD = 1,
        MODE_OCCUPY = 3,
        MODE_OCCUPANCY = 4,
        MODE_ATTACK = 5
    };

    /// The number of the values of FastSelectionGroup whose groups are counted.
    static constexpr int GROUP_COUNT_KINDS = 5;

    /// Takes its attack mode from the game's difficulty.
    cAIEmpire();
    ~cAIEmpire() override;

    bool IsSavedIndependently() const override { return false; }

    void SetOwnerEmpire(cEmpire* empire) { m_OwnerEmpire = empire; }
    cEmpire* GetOwnerEmpire() const { return m_OwnerEmpire; }

    const std::vector<tProductPtr<cAIFleet>>& GetFleets() const { return m_Fleets; }

    std::vector<cAISuggestion> m_ResearchSuggestions;
    std::vector<cAISuggestion> m_ProduceSuggestions;
    std::vector<cAISuggestion> m_SpyMissionSuggestions;
    std::array<int, GROUP_COUNT_KINDS> m_GroupCounts{};

    int m_Mode = MODE_ATTACK;                  ///< Saved.
    int m_AttackMode = 0;                      ///< Saved; watchful, normal or kamikaze.
    bool m_InStoryAIMode = false;              ///< Saved.
    bool m_EnableDiplomatic = false;           ///< Saved.
    cSpaceEntity* m_GuardedEntity = nullptr;   ///< Saved.
    cSolarSystem* m_GuardSystem = nullptr;     ///< Saved.
    cSolarSystem* m_OccupancySystem = nullptr; ///< Saved.
    cEmpire* m_KillEmpire = nullptr;           ///< Saved; the empire to attack.
    int m_JumpNodeSignallerNr = 0;             ///< Saved.
    int m_JumpNodeInhibitorNr = 0;             ///< Saved.
    int m_ColonyKatNr = 0;                     ///< Saved.
    // What the count of units found, saved.
    bool m_FighterShip = false;
    bool m_MerchantShip = false;
    bool m_SpyShip = false;
    bool m_ColonyShip = false;
    bool m_MiningShip = false;
    bool m_MineLayerShip = false;
    bool m_WreckRecycler = false;
    bool m_DiplomatShip = false;
    bool m_ScoutFleet = false;          ///< Saved.
    bool m_FighterFleet = false;        ///< Saved.
    bool m_ProduceFighterFleet = false; ///< Saved.
    int m_FighterFleetSize = 2;         ///< Saved; the class size that counts as a fighter.
    bool m_Colonyze = false;            ///< Saved.
    bool m_Mining = false;              ///< Saved.
    int m_FleetCounter = 0;             ///< Saved; fleets made so far.
    bool m_Wrecking = false;            ///< Saved.
    int m_OwnPlanetNr = 0;              ///< Saved.
    bool m_ForceProduction = false;     ///< Saved.
    bool m_MoraleCheat = true;          ///< Saved.
    // Seconds of game time before the first attack, by attack mode, and the one in force; saved.
    int m_AIWaitTimeBeforeFirstAttackWatchful = 0;
    int m_AIWaitTimeBeforeFirstAttackNormal = 0;
    int m_AIWaitTimeBeforeFirstAttackKamikaze = 0;
    int m_AIWaitTimeBeforeFirstAttack = 0;
    bool m_Researching = false;          ///< Saved.
    float m_CompletedResearchPoints = 0; ///< Saved.
    CString m_ResearchList;              ///< Saved; the file of the suggestions.
    CString m_GuardSystemName;           ///< Saved; names from the settings.
    CString m_OccupancySystemName;
    CString m_KillEmpireName;
    int m_WantMode = MODE_ATTACK; ///< Saved; the mode that the settings ask for.

protected:
    void RegisterMembers(cMemberTable& members) const override;

    /// The fleets, the group counts and the three suggestion lists.
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

private:
    void SaveSuggestions(cByteWriter& writer, const std::vector<cAISuggestion>& list, bool withInvention) const;
    static std::vector<cAISuggestion> LoadSuggestions(cByteReader& reader, bool withInvention);

    cEmpire* m_OwnerEmpire = nullptr; ///< Not saved; the empire gives it.
    std::vector<tProductPtr<cAIFleet>> m_Fleets;
};
