#pragma once

#include "COMMON/Math/Vec3.h"
#include "game/Entities/Core/EntityLink.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Space/BasePlanet.h"
#include "game/Entities/Space/EmpireValues.h"
#include "game/Entities/Space/PlanetModelInfo.h"
#include "game/Entities/Space/PlanetModifierTable.h"
#include "game/Entities/Space/SolarSystemPlanets.h"
#include "game/EntityAssistantClasses/ModifierServer.h"

#include <memory>
#include <optional>
#include <vector>

class cAIPlanet;
class cHero;
class cInvention;
class cPlanetModel;
class cPlanetType;
class cProduction;

/// The planet's event that tells its owner changed.
constexpr int PLANET_EVENT_OWNER_CHANGED = 5;

/// What moved a planet's morale. A revolt tells both sides what broke it.
enum eMoraleCause : int
{
    MORALE_BY_FIRE,       ///< Shots that killed its people.
    MORALE_BY_DISCONTENT, ///< The economy's step toward what its tax and modifiers let its people bear.
    MORALE_BY_SPY,        ///< An enemy spy's propaganda.
    MORALE_BY_DIPLOMAT,   ///< A diplomat's mission.
    MORALE_BY_FAVOUR,     ///< What raises it: a trader's visit, the computer player's help.
    MORALE_CAUSE_COUNT
};

/// A piece of ground that empires colonise, tax, defend and develop. It keeps its economy (population, morale, tax,
/// the capacity slider and the capacities it gives), its own copy of its type's look, its buildings, a production
/// queue, a computer-player record and a table of the 403 modifier types with one column for each source.
///
/// Three ticks drive it on game time: the economy once a second, the slow tick every 20 seconds (modifiers,
/// population growth, loyalty, upkeep) and the terraforming pictures every 2 seconds. A planet always has an owner:
/// the ownerless empire stands for none.
class cPlanet final : public cSpaceEntity
{
    DECLARE_PRODUCT(cPlanet, cSpaceEntity, 34);
    using cDefinition = cBasePlanet;

    /// One entry of the modifier table: the base value the ticks write, then the local, empire and hero columns.
    using cModifierEntry = cPlanetModifierTable::cEntry;

    /// Where the orbit ring of the star map lies, and how strongly it shows; see ComputeOrbitRing.
    struct cOrbitRing
    {
        tVec3<float> m_Centre;
        tVec3<float> m_Normal;
        float m_Radius = 0;
        int m_Alpha = 0; ///< 0 to 128: most when the system's camera looks straight down.
    };

    /// Belongs to the ownerless empire from the start, with no population.
    cPlanet();
    ~cPlanet() override;

    // Creation, saving and start.

    /// The orbit centre's name of the type, and one damage entry per empire.
    void InitFromBase(const cBaseProduct& base) override;

    /// "Type" (required; an unknown one falls back to "Terran"), the look, the space entity's keys, then
    /// "Diameter", "OrbitsAround", "Population", "Morale", "Tax" and "DisableAIControl".
    void ReadInstanceParameters(const cIASection& section) override;

    /// After a load: the pods on the model, the three ticks, and per-empire arrays as long as the world's list.
    void Startup() override;
    bool KeepsLoadedSubscription(const cProduct& source, int event, const cEventFunction& handler) const override;
    /// Its links, which a save holds apart.
    cSavedLinks SavedLinks() const;

    /// The production queue, the ticks, the orbit centre, the computer-player record and the modifiers.
    void StartScenario() override;

    /// Also the pointers of the production queue, the buildings and the computer-player record.
    void ResolveReferences() override;

    /// Files the planet among the planets of its new solar system.
    void OnSolarSystemIDChanged() override;

    /// The first live invention of that identifier that belongs to the empire; null if there is none.
    static cInvention* FindInventionOfEmpire(const CString& name, const cEmpire* empire);

    // Looks and model.

    /// Takes the type of that name (keeping the old one, with a warning, when there is none) and its look of that
    /// name, or an ordinary one at random for an empty name.
    void SetPlanetType(const CString& typeName, const CString& modelInfoName);

    /// Copies the look, builds the model from it, places it in the solar system and puts the pods on it.
    void SetPlanetModelInfo(const cPlanetModelInfo& info);

    /// A new model from the look: layers, textures, glow and scale. Running effects follow it.
    void BuildModel();

    /// The model of a look with its layers, textures and glow, as a planet that takes the look draws it. A model or
    /// texture that does not read throws; a look whose model leaves the program's folders gives null.
    static std::unique_ptr<cPlanetModel> LoadLookModel(const cPlanetModelInfo& look);

    /// The model's size from Diameter and the game's PlanetSizeDivider.
    void UpdateScale();

    /// The surface pods and buildings on the present model; fires the buildings' event, so that whoever aims at a
    /// building or a node of the old model lets it go.
    void AttachPodsToModel();

    /// The model's radius, less the margin that its clouds and glow take.
    float GetRadius() const override;

    /// Where groups hold off from the planet.
    float GetOuterRadius() const override;

    /// The radar's circle on the star map while the map is zoomed out.
    void RefreshEffects() override;

    /// While the star map is zoomed out: the orbit ring, and the lines to the production redirect target of a planet
    /// of the local player's.
    void RefreshGfx() override;

    bool IsMoon() const;

    /// Whether the local player may see the planet's details.
    bool CanOwnEmpireSeeInfo() const;

    /// The ring around the orbit centre that passes through the planet, tilted by OrbitRoll. False without a
    /// centre, or when the planet orbits itself.
    bool ComputeOrbitRing(cOrbitRing& ring) const;

    /// The light-loop stage of the model shows the city lights, unless the model is volcanic.
    void SetCityLights(bool on);

    // Economy, once a second.

    /// The economy tick on channel 17.
    uint32_t Refresh();

    /// Zero at 0, then straight lines through the three points, and V3 beyond P3.
    static float PopulationCurve(float p1, float v1, float p2, float v2, float p3, float v3, float x);

    /// The people that the buildings take: no more than the population.
    int GetMilitaryPopulationDemand() const;

    /// The rounded population that the buildings leave; never below 0.
    int GetTaxablePopulation() const;

    /// Production stops while the morale is this low.
    bool IsMoraleLow() const;

    /// The player's settings, each clamped to 0 .. 100. Only the use of a command calls them.
    void SetCapacitySliderWanted(float value);
    void AddCapacitySliderWanted(float delta);
    void SetTax(int value);
    void AddTax(int delta);

    /// The screens' way to the settings: a command to every machine, used in the same frame on each. The slider
    /// values go as whole numbers.
    void SendSetCapacitySliderWanted(float value) const;
    void SendAddCapacitySliderWanted(float delta) const;
    void SendSetTax(int value) const;
    void SendAddTax(int delta) const;
    void SendDestroyBuilding(int index) const;

    // Modifiers and the slow tick.

    /// The sum of the entry's three columns; 0 for a type outside the table.
    float GetModifier(int modifierType) const override;

    /// (100 + the modifier's value) / 100.
    float GetModifierFactor(int modifierType) const;

    /// The type must be valid.
    cModifierEntry GetModifierEntry(int modifierType) const { return m_ModifierTable.GetEntry(modifierType); }

    /// Rebuilds the three columns, FireRange and MaxPopulation. The pods learn of a changed value.
    void RecalculateModifiers();

    /// The slow tick on channel 29.
    uint32_t RefereshRare();

    /// Every change of population comes here. A population below 5 dies out and the planet falls to the ownerless
    /// empire; buildings that the rest cannot man are demolished, last first.
    void AddPopulation(float delta);
    void AddPopulation(int delta) { AddPopulation(static_cast<float>(delta)); }

    /// The production queue's points also pay for the next automatic terraforming step.
    void AdvanceAutoTerraforming(float points);

    /// The population limit that the planet would have for that empire.
    float GetMaxPopulationFor(const cEmpire& empire) const;

    // Morale and owners.

    /// Every change of morale comes here. At exactly 0 the planet may go over to the empire that has lately done it
    /// the most damage, and the players of both empires hear what broke it.
    void AddMorale(float delta, eMoraleCause cause);

    /// A fresh colony for the empire (not while a save is being loaded), and always its starting numbers.
    void Colonise(cEmpire* empire, int population);

    /// Hands the planet over with everything that resets: the queue, the hero, the economy.
    void SetOwner(cEmpire* owner) override;
    /// What broke the morale of the planet when a revolt last handed it over; nothing when it last changed hands
    /// in another way. It tells of the moment of the change and is not saved.
    std::optional<eMoraleCause> GetRevoltCause() const { return m_RevoltCause; }

    /// Also the buildings' weapons and satellites drop their targets.
    void StopPods() override;

    // Terraforming.

    bool CanStartTerraforming() const;
    bool CanReverseTerraform() const;

    /// Chooses the new type at once; the model changes when the pictures reach their time.
    void ChangePlanetType(bool forward, int steps);

    /// The terraforming pictures on channel 43.
    uint32_t RefreshTerraformGfx();

    void StartTerraformEffect();
    void StopTerraformEffect();

    // Buildings.

    /// Builds the owner's best researched version of the invention.
    void AddBuilding(cInvention* invention);

    /// The refund of a demolition, not the price. 0 for an index outside the list or a building without invention.
    float GetBuildingCost(int index) const;

    /// Demolishes with a refund; the last building takes its place. An index outside the list changes nothing.
    void DestroyBuilding_SP(int index);

    /// Satellite buildings whose satellite is gone leave without a refund; the others keep their order.
    void RemoveDestroyedSatelliteBuildings();

    int GetBuildingCount() const { return static_cast<int>(m_Buildings.size()); }

    /// Null outside the list.
    cPod* GetBuildingAt(int index) const;
    const std::vector<tProductPtr<cPod>>& GetBuildings() const { return m_Buildings; }

    /// The empire has researched its colonisation invention for this type, and the planet has no owner.
    bool CanColonise(const cEmpire& empire) const;

    /// The colonisation line of the planet's information, as game-text markers.
    CString GetColonisationInfoText(const cEmpire& empire) const;

    // Damage and battle.

    /// A building first, then the own pods; never a shield building.
    cPod* FindPodAt(const tVec3<float>& point) override;

    /// The nearer hit of the buildings and the own pods; the buildings win ties.
    cPod* FindPodHitByRay(const line3& ray, tVec3<float>* point, tVec3<float>* normal) override;
    /// The very pod of FindPodHitByRay: a planet's pod may stand for its satellite.
    cPod* FindAnyPodHitByRay(const line3& ray) override { return FindPodHitByRay(ray, nullptr, nullptr); }

    /// On the buildings, then on the own pods; the planet's own empire does it no harm.
    void OnDamageHP2(const sphere3& blast, float damage, cBulletEntity* projectile) override;

    /// The hull never falls below 1 hit point.
    void DamageHP1(float damage, cBulletEntity* projectile) override;

    /// Also the surface buildings.
    void RepairHP(float amount, float maxHPPercentage) override;

    /// The better of the own pods' and the buildings' shields.
    float GetShieldReservePercent() const override;

    /// A hit on the surface: people die, morale falls, and the attacker's empire is remembered for two minutes.
    void DamagePopulation(float damage, cBulletEntity* projectile);

    /// Starts or renews the battle state; the local player hears of it once for each solar system.
    void ColonyAttack();

    bool IsInBattle() const { return m_InBattleTime > 0; }
    bool IsUnderAttack() const { return m_InBattleTime > 0; }

    // Production redirect and radar.

    /// Where the planet's new groups go; the planet itself or null for nowhere. The target's death or change
    /// ends it.
    void SetProductionRedirectTarget(cSpaceEntity* target);
    void OnProductionRedirectTargetDead();
    cSpaceEntity* GetProductionRedirectTarget() const { return m_ProductionRedirectTarget; }

    /// 0 while sabotaged.
    float GetRadarRange() const;

    void StartRadarEffect();
    void StopRadarEffect();

    // Access.

    cInvention* GetInvention() const { return m_Invention.Get(); }
    cHero* GetHero() const { return m_Hero.Get(); }
    /// The hero who now leads the planet, or null; only the hero calls it.
    void SetHero(cHero* hero);
    cSpaceEntity* GetOrbitsAround() const { return m_OrbitsAround.Get(); }
    cProduction* GetProduction() const { return m_Production.get(); }
    cAIPlanet* GetAIPlanet() const { return m_AIPlanet.get(); }
    const cBasePlanet* GetBase() const { return static_cast<const cBasePlanet*>(m_Base); }

protected:
    void RegisterMembers(cMemberTable& members) const override;

    /// The modifier table, the production queue, the buildings by the invention of their description, and the
    /// computer-player record.
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

    /// The modifier columns and the per-empire arrays, which the member checksum leaves out.
    uint32_t GetSyncChecksum() const override;
    CString GetStateText() const override;

private:
    void OnInventionLost() { m_Invention.Forget(); }
    void OnHeroLost() { m_Hero.Forget(); }
    void OnOrbitCentreLost() { m_OrbitsAround.Forget(); }

    void RegisterTicks();
    void Start();
    void SizeEmpireArrays();
    int GetEmpireIndex(const cEmpire* empire) const;
    bool IsOwnedByOwnerless() const;
    bool IsOwnedByLocalPlayer() const;

    void MoveCapacitySlider(float dt);
    void UpdatePopulationAndMorale(float dt);
    void AddProjectSupport();
    void CollectTax();
    void KeepUp(float dt);
    /// What the population limit and growth take from the owner's race, the type and the size class.
    struct cPopulationShares
    {
        bool m_HasRaceAndType = false;
        float m_RaceBase = 0;  ///< The race's PopulationBase.
        float m_TypeShare = 0; ///< The type's percentage for the race.
        float m_SizeShare = 0; ///< The size class's percentage.
    };
    cPopulationShares GetPopulationShares() const;
    float ComputeBasePopulation(const cPopulationShares& shares) const;
    void RecalculateModifiers(const cPopulationShares& shares);

    void AddBuildingModifiers(tModifierColumn& local) const;
    void AddProjectModifiers(tModifierColumn& local) const;
    /// False, and the column untouched, when no hero lends the planet anything.
    bool AddHeroModifiers(tModifierColumn& hero) const;
    void UpdateLoyalty(float dt);
    /// The damage memory's fading and the loyalty's step together, for every empire in one pass.
    void FadeDamageAndMoveLoyalty(float dt);
    void GrowPopulation(const cPopulationShares& shares);
    void LosePopulation(float dt);
    void CountDownTimers(float dt);
    void RunAutoTerraforming();
    void ComputeUpkeep();
    void FadeDamageMemory(float dt);

    void RunRevolt(eMoraleCause cause);
    void ResetEconomy();
    void HandOver(cEmpire* oldOwner, cEmpire* newOwner);
    void BindInvention();

    void StartTerraformGfx(const CString& typeName);
    void SwapTerraformModel();
    void EndTerraformGfx();
    cPlanetType* PickTypeOfLevel(int raceID, int level) const;

    void RebindEffectsToModel();
    static void ApplyLook(const cPlanetModelInfo& look, cModel& model);
    void FireBuildingsChanged();
    void BindPodsToModel();
    tProductPtr<cPod> CreateBuilding(const cBasePod* description, bool forLoading);

public:
    // Saved members. A per-empire array is indexed by EmpireID. What the slow tick reads stands first and together,
    // from the start of a cache line: on an owned planet it reads every member from here down to the modifier table's
    // column pointers and first bases, each tick. That share fills four lines all but a few bytes; the owner, which
    // the entity's base keeps, costs the tick a fifth line. What the slow tick does not read follows. The slow tick
    // asks for the lines from m_PlanetType to the modifier table's bases by their addresses as it starts, so a member
    // that it reads belongs between them.

    alignas(64) cPlanetType* m_PlanetType = nullptr; ///< Not owned; types live as long as the world.
    int m_PlanetSize = 2;                            ///< 0 to 3, from Diameter.
    float m_MaxPopulation = 100000;
    float m_Population = 0;
    float m_PopulationGrowth = 0;       ///< Of the last growth step, losses included.
    float m_DamagePopulationGrowth = 0; ///< Losses since the last growth step; not above 0.
    float m_PopulationGrowthBonus = 0;
    float m_PopulationGrowthTimeRemaining = 0;
    float m_Morale = 0;
    float m_OldMorale = 0;
    float m_MoraleChange = 0; ///< The last change asked for, not the one made.
    float m_UpkeepCost = 0;
    float m_FireRange = 0;
    int m_Project = 0; ///< 0 none, 1 taxation, 2 housing, 4 production support.
    float m_DiseaseTime = 0;
    float m_SabotageRadarTime = 0;
    float m_InBattleTime = 0;
    float m_AutoTerraformingRemainingTime = 0;
    bool m_AutoTerraformingState = false; ///< An automatic step runs; the remaining time is then in seconds.
    bool m_Revolt = false;
    cEmpireValues m_MoraleLoyalityModifierArray; ///< -20 .. 20.
    cEmpireValues m_DamagedByEmpireArray;
    cEmpireValues m_DamagedByEmpireTimeArray; ///< Seconds for which each empire's damage counts.

private:
    tEntityLink<cInvention, &cPlanet::OnInventionLost> m_Invention{this}; ///< Saved "Invention".
    std::vector<tProductPtr<cPod>> m_Buildings;                           ///< Owned; their owner entity is the planet.
    cPlanetModifierTable m_ModifierTable;

public:
    cEmpireValues m_PlanetInfoTimeArray; ///< Seconds for which each empire still sees the details.
    int m_Tax = 0;
    float m_CapacitySliderWanted = 0; ///< Percent given to production.
    float m_CapacitySlider = 0;
    float m_ProjectValue = 0;
    float m_Capacity = 0;
    float m_ProductionCapacity = 0;
    float m_ProductionCapacityBonus = 0; ///< Percent.
    float m_ResearchCapacity = 0;
    float m_OldTax = 0;
    float m_AktTax = 0; ///< The tax income booked since the owner came.
    CString m_OrbitsAroundName;
    float m_OrbitRoll = 0; ///< Radians.
    CString m_PlanetModelInfoName;
    cPlanetModelInfo m_PlanetModelInfo;
    float m_Diameter = 1000;
    float m_TerraformingGFXState = 0; ///< Seconds since the running terraforming began.
    CString m_TerraformNewPlanetType; ///< Empty while none runs.
    bool m_DisableAIControl = false;
    bool m_ForceGuardByAI = false;
    cSolarSystemPlanets::cPlace m_SystemListPlace; ///< Among the planets of its solar system.

private:
    tEntityLink<cHero, &cPlanet::OnHeroLost> m_Hero{this};                       ///< Saved "Hero".
    tEntityLink<cSpaceEntity, &cPlanet::OnOrbitCentreLost> m_OrbitsAround{this}; ///< Saved "OrbitsAround".
    cSpaceEntity* m_ProductionRedirectTarget = nullptr; ///< Saved; its death and changes reach the planet.
    tProductPtr<cProduction> m_Production;
    tProductPtr<cAIPlanet> m_AIPlanet;
    std::optional<eMoraleCause> m_RevoltCause;
};
