#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "game/AI/AIEntityHolder.h"
#include "game/AI/AIWeaponFlags.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class cEmpire;
class cGroup;
class cPlanet;
class cSpaceEntity;

/// The computer player's lists of what it searches: per solar system its groups, planets, obstacles, wrecks and
/// strategic entities, per empire its groups. Rebuild fills them from the live products after a level is made or a
/// game is loaded; from then on the entities' destroyed events and the group code's AddGroup and RemoveGroup, around
/// every change of a group's solar system or owner, keep them current.
///
/// It also holds the targeting record: the weapon summary of the last entity summed up and the three best targets of
/// the last target search. Every summary or search overwrites it, and its caller reads it at once.
class cAIManager : public tSingleton<cAIManager>
{
public:
    /// Twenty empty holders of each per-system kind, which serve until the first Rebuild.
    cAIManager();
    ~cAIManager();

    /// Lists every solar system's and every empire's entities again from the product holder.
    void Rebuild();

    /// What Rebuild cannot make again from the products: the order of the groups' and planets' lists and the weapon
    /// summary that each listed entity took when it was first asked, which the target search goes by for the rest
    /// of the entity's life; the fleets' searches (cAIFleet::SaveSearches); and the groups' handlers
    /// (cAIGroup::SaveHandlers). The lists of the solar systems' groups and planets and of the empires' groups, in
    /// their order, as counts of lists followed by the lists, then the fleets and the groups with their identifiers.
    void SaveView(cByteWriter& writer) const;
    /// After Rebuild. Throws cException for damaged data; a list that the data lacks stays as Rebuild made it.
    void LoadView(cByteReader& reader);

    /// Lists the group in the holder of its solar system and of its owner.
    void AddGroup(cGroup& group);
    /// Unlists it from both; nothing for a group outside every solar system.
    void RemoveGroup(cGroup& group);
    bool IsGroupListed(const cGroup& group) const;
    /// 0 for an empire that is not listed.
    int GetEmpireGroupCount(const cEmpire& empire) const;
    /// The caller keeps i below GetEmpireGroupCount of a listed empire.
    cGroup* GetEmpireGroup(const cEmpire& empire, int i) const;

    /// The holders of one solar system, or null for an identifier outside the world's systems.
    cAIGroupHolder* GetSystemGroups(int solarSystemID) const;
    cAIPlanetHolder* GetSystemPlanets(int solarSystemID) const;
    cAISpaceObjectHolder* GetSystemSpaceObjects(int solarSystemID) const;
    cAIWreckageHolder* GetSystemWreckage(int solarSystemID) const;
    cAIStrategicEntityHolder* GetSystemStrategicEntities(int solarSystemID) const;
    /// The empire's groups, or null for an empire that is not listed.
    cAIGroupHolder* GetEmpireGroups(const cEmpire& empire) const;

    /// The groups that a solar system's list holds, in the list's order, which a load keeps: a group that came into the
    /// system by a jump or changed hands stands last, wherever the product holder has it. A copy, for walks that may
    /// end groups or move them; empty for an identifier outside the world's systems.
    std::vector<cGroup*> GetListedGroupsOfSystem(int solarSystemID) const;
    /// The live planets of a solar system and the groups of an empire, in the product holder's order, which a load
    /// keeps; for callers that walk them while they may come and go.
    std::vector<cPlanet*> GetPlanetsOfSystem(int solarSystemID) const;
    std::vector<cGroup*> GetGroupsOfEmpire(const cEmpire& empire) const;

    /// Sums up the working weapons of a group's first ship, of a planet's satellites or the armed groups near a jump
    /// node into the targeting record, and returns HasWeapon. With protection an unarmed group or planet counts as
    /// armed while an attack-capable group of its owner is within its radar range.
    bool AI_GetWeaponInfo(const cSpaceEntity* entity, bool withProtection);

    /// Finds the best cannon, turret and blaster targets of a group or planet among the enemy groups around it, and
    /// enemy planets when no group will do; true when one was found. With `presetWeaponInfo` the caller has put the
    /// flags to search with into the record, and the search walks the solar system's groups.
    bool AI_SeekTargetGroups(cSpaceEntity& searcher, float radius, bool presetWeaponInfo);
    /// The candidate when it should replace the current best target of one weapon class, else null.
    cSpaceEntity* AI_SelectTargetGroup(cSpaceEntity& searcher, cSpaceEntity& current, float currentDistance,
                                       cSpaceEntity& candidate, float candidateDistance, float accuracy,
                                       bool preferSmaller);
    cSpaceEntity* AI_SelectTargetPlanet(cSpaceEntity& searcher, cSpaceEntity& current, float currentDistance,
                                        cSpaceEntity& candidate, float candidateDistance, float accuracy,
                                        bool preferSmaller);
    /// What the choice between two group targets weighs of each beside its distance.
    struct cTargetHealth
    {
        float m_Percent = 0;
        float m_HP = 0;

        static cTargetHealth Of(const cSpaceEntity& entity);
    };
    /// While it lives, a group that target searches weigh has its health summed over its ships once, however many
    /// searches weigh it. A group's refresh keeps one open: in it only that group acts, by its orders, target lists and
    /// modes; nothing deals damage, repairs or moves ships between groups, so the health of the others holds. The
    /// groups' refreshes of one run of their timer channel follow each other with nothing between them but the game's
    /// check for its end, which deals no damage either, so what the memo learnt serves them all; a memo opened in
    /// another refresh of the game timer, or at another time of the same one, starts empty.
    class cHealthMemo
    {
    public:
        cHealthMemo();
        ~cHealthMemo();
        cHealthMemo(const cHealthMemo&) = delete;
        cHealthMemo& operator=(const cHealthMemo&) = delete;

    private:
        bool m_Outer; ///< It opened the manager's memo, and closes it.
    };
    /// The entity's health, from the open memo when there is one.
    cTargetHealth HealthOf(const cSpaceEntity& entity);
    /// While it lives, the target searches of one group's fast tick keep what the last of them found: a search of that
    /// group that finds its target lists, its list of enemies and its limit as the last one left them answers as that
    /// one did, and leaves the targeting record as it did. In the tick only that group acts (see cHealthMemo), so
    /// nothing else that a search reads changes between its searches. On the hard difficulty a choice between two
    /// groups draws at random, and each search is made.
    class cSearchMemo
    {
    public:
        explicit cSearchMemo(const cGroup& group);
        ~cSearchMemo();
        cSearchMemo(const cSearchMemo&) = delete;
        cSearchMemo& operator=(const cSearchMemo&) = delete;
    };
    /// Whether a group's candidate target is better than its current one, by what both can shoot back with, reach,
    /// size, health and morale. `randomTie` lets a draw on channel 15 settle a tie.
    bool AI_IsThisTargetBetter(cGroup& searcher, cSpaceEntity& current, cSpaceEntity& candidate, bool preferSmaller,
                               bool randomTie);
    /// Whether the second target attacks the searcher while the first does not.
    bool AI_IsThisAttackerBetter(const cGroup& searcher, const cSpaceEntity& first, const cSpaceEntity& second) const;

    // The targeting record.
    cSpaceEntity* m_BestCannonTarget = nullptr;
    cSpaceEntity* m_BestTurretTarget = nullptr;
    cSpaceEntity* m_BestBlasterTarget = nullptr;
    float m_MaxCannonAccuracy = 0;
    float m_MaxTurretAccuracy = 0;
    float m_MaxBlasterAccuracy = 0;
    float m_CannonDamage = 0;
    float m_TurretDamage = 0;
    float m_BlasterDamage = 0;
    float m_TotalDamage = 0;
    cAIWeaponFlags m_Weapons;

private:
    struct cWeighedTarget
    {
        cSpaceEntity& m_Entity;
        float m_Distance;
        cTargetHealth m_Health;
        int m_ClassSize; ///< A group's class size, 0 for anything else.
    };
    /// AI_SelectTargetGroup with the health of both targets already summed up.
    cSpaceEntity* SelectTargetGroup(cSpaceEntity& searcher, const cWeighedTarget& current,
                                    const cWeighedTarget& candidate, float accuracy, bool preferSmaller);

    void DeleteHolders();
    void AppendSystemHolders();
    void ClearSummary();
    void AccountWeapon(const class cWeaponPod& pod, bool inGroup);
    bool SumUpGroup(const cGroup& group, bool withProtection);
    bool SumUpPlanet(const cPlanet& planet, bool withProtection);
    bool IsProtected(const cSpaceEntity& entity, float rangeSq, bool selfCounts) const;
    bool LoadSearcherFlags(cSpaceEntity& searcher);
    int EmpireIndex(const cEmpire* empire) const;

    std::vector<std::unique_ptr<cAIGroupHolder>> m_SystemGroups;
    std::vector<std::unique_ptr<cAIGroupHolder>> m_EmpireGroups; ///< Parallel to m_Empires.
    std::vector<std::unique_ptr<cAIPlanetHolder>> m_SystemPlanets;
    std::vector<cEmpire*> m_Empires; ///< In the product holder's order. Not owned.
    std::vector<std::unique_ptr<cAISpaceObjectHolder>> m_SystemSpaceObjects;
    std::vector<std::unique_ptr<cAIWreckageHolder>> m_SystemWreckage;
    std::vector<std::unique_ptr<cAIStrategicEntityHolder>> m_SystemStrategicEntities;

    /// What a search leaves in the targeting record.
    struct cRecordCopy
    {
        std::array<cSpaceEntity*, 3> m_Best{};
        std::array<float, 7> m_Numbers{}; ///< The accuracies, damages and total damage, in the record's order.
        cAIWeaponFlags m_Weapons;
    };
    cRecordCopy CopyRecord() const;
    void PutRecord(const cRecordCopy& copy);
    /// The last search of the group whose fast tick runs, with what it read of that group.
    struct cKeptSearch
    {
        const cGroup* m_Group = nullptr; ///< The group whose tick keeps searches; null outside such a tick.
        bool m_Kept = false;
        float m_Limit = 0;
        std::array<std::vector<cSpaceEntity*>, 3> m_Lists;
        std::vector<std::pair<const cGroup*, float>> m_Enemies;
        bool m_Found = false;
        cRecordCopy m_Record;
    };
    bool IsKeptSearchOf(const cGroup& group, float limit) const;
    void KeepSearch(const cGroup& group, float limit, bool found);
    bool SeekTargetGroups(cSpaceEntity& searcher, float radius, bool presetWeaponInfo);

    cKeptSearch m_KeptSearch;
    bool m_HealthMemoOpen = false;
    std::pair<uint32_t, int> m_HealthMemoRun{0, -1}; ///< The game timer's refresh count and time when it was filled.
    std::unordered_map<int, cTargetHealth> m_HealthMemo; ///< By entity identifier; read only while open.
};
