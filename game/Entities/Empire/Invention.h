#pragma once

#include "COMMON/Factory/Product.h"
#include "COMMON/Math/Vec3.h"
#include "game/Entities/Core/OwnedEntity.h"
#include "game/EntityAssistantClasses/ModifierValues.h"
#include "game/Pods/PodServer.h"

#include <array>
#include <vector>

class cBaseSpaceEntity;
class cBaseShip;
class cExcelExportReader;
class cGroup;
class cInventionPod;
class cModifierPair;
class cNeededInventions;
class cPlanet;
class cShip;
class cSolarSystem;

/// The type definition of an invention; it adds nothing to an owned entity's. The research queue makes every
/// invention from the definition named "Invention".
class cBaseInvention : public cBaseOwnedEntity
{
};

/// Research states of an invention.
enum eInventionState : int
{
    INVENTION_UNAVAILABLE = 0, ///< The owner's race cannot have it.
    INVENTION_LOCKED = 1,      ///< Not researchable, not listed.
    INVENTION_LISTED = 2,      ///< Listed, not researchable now.
    INVENTION_RESEARCHABLE = 3,
    INVENTION_UNDER_RESEARCH = 4, ///< At most one invention of an empire.
    INVENTION_RESEARCHED = 5,
};

/// What an invention produces.
enum eProductionState : int
{
    PRODUCTION_NONE = 0,
    PRODUCTION_PLANET_CAMPAIGN = 1,
    PRODUCTION_PLANET_TERRAFORMING = 2,
    PRODUCTION_PLANET_INSTALLATION = 3,
    PRODUCTION_UPGRADABLE = 4,
    PRODUCTION_UPGRADED = 5,
    PRODUCTION_SHIP_BASE = 6,
    PRODUCTION_SHIP_WEAPON_TYPE = 7,
    PRODUCTION_SHIP_PRODUCIBLE = 8,
    PRODUCTION_SHIP_GROUPABLE = 9,
    PRODUCTION_AREA = 10,
};

/// How an invention is shown to the player.
enum ePlayerViewState : int
{
    PLAYER_VIEW_HIDDEN = 0,
    PLAYER_VIEW_SHOWN = 1,
    PLAYER_VIEW_STORY_LOCKED = 2,
};

/// One technology as one empire holds it: every empire has its own object for every row of the invention tables.
/// It carries the research work and prices, the product it unlocks (ships and groups, planet campaigns,
/// terraforming, installations) with one design slot per pod of that product, the production cost by ship size
/// class, the modifiers it grants, weapon values, and its prerequisites.
class cInvention : public cOwnedEntity
{
    DECLARE_PRODUCT(cInvention, cOwnedEntity, 21);
    using cDefinition = cBaseInvention;

    static constexpr int POD_TYPE_SLOTS = 5;

    cInvention();
    ~cInvention() override;

    void Startup() override;
    void StartScenario() override;

    /// Fills the invention from its row of an invention table and gives it its first state. The states section
    /// of the owner's level section may be null. A misspelt modifier name or a zero research or production work
    /// is an error that names the table.
    void ReadFromTable(const cExcelExportReader& table, int row, const cIASection* inventionStates);

    // States.
    bool IsResearched() const { return m_State == INVENTION_RESEARCHED || m_ProtoType != 0; }
    /// Whether it makes ships, alone or in groups, once it is researched.
    bool MakesShips() const;
    /// Whether production makes something of it once it is researched: ships, or a planet's campaign, terraforming
    /// or installation.
    bool MakesProducts() const;
    bool IsShipProducible() const;
    bool IsPlanetCampaign() const;
    bool IsVisibleToPlayer() const;
    bool IsShownInResearch() const;
    void SetViewStateFor(const cEmpire& viewer);

    /// The one place where State changes, with all that follows from it.
    void SetState(int state, bool notify, bool quiet);
    void MakeResearchable() { SetState(INVENTION_RESEARCHABLE, true, false); }
    int UpdateAvailability();
    bool MissingPrerequisites() const;
    /// The sets of needed inventions that are not met yet, in the order of the table's columns.
    std::vector<const cNeededInventions*> UnmetPrerequisites() const;
    void SetPrototype();

    // Research.
    int GetResearchPrice() const;
    bool CanStartResearch() const;
    void StartResearch();

    /// Asks every machine to start this research; the research starts when the order is carried out.
    void OrderResearch();

    /// The research tick, once a second while under research.
    uint32_t Refresh();

    float GetFullResearchTime() const;
    float GetRemainingResearchTime() const;

    // Products.
    const cBaseShip* GetShipBase() const;
    float GetWeaponDamage() const;
    bool CanBeBuiltAt(const cPlanet& planet) const;

    /// True when the product may not stand at that place of the planet's queue; a negative position is its end.
    bool IsProductionBlockedAt(const cPlanet& planet, int position) const;
    /// True when a new squad of this design at that place would be one more than its owner may lead of its kind.
    bool IsSquadLimitReachedAt(const cPlanet& planet, int position) const;

    void SetProductBaseName(const CString& name);
    /// Why play could make nothing of what this design builds or fires, told after the invention's name ("makes its
    /// products of the type ..."): empty when its product type can be had (a ship type where it makes ships) and so can
    /// its projectile type.
    CString WhyItsTypesCannotBeHad() const;
    /// Throws, where WhyItsTypesCannotBeHad tells a fault, "The invention 'NAME' " and its text: a cFileException at
    /// the file of the type at fault where there is one.
    void RequireItsTypes() const;
    void RecalculateProductionCost();

    /// Offers a newly researched invention to the design slots; recomputes the cost when one took it.
    void OfferToPods(cInvention& researched);

    cShip* StartShipProduction(cPlanet& planet, cGroup* targetGroup);
    cShip* ProduceShip(const CString& name, cPlanet* planet, cEmpire* owner, cSolarSystem* solarSystem,
                       cGroup* targetGroup, const tVec3<float>& position);

    /// A finished unit takes effect at its planet. The group may be null: what needs one is then skipped.
    void ApplyPlanetProduct(cPlanet& planet, cGroup* group);

    const std::vector<tProductPtr<cModifierPair>>& GetModifierPairs() const { return m_ModifierPairs; }
    const std::vector<tProductPtr<cNeededInventions>>& GetNeededInventionSets() const { return m_NeededInventionSets; }
    void AddModifierPair(tProductPtr<cModifierPair> pair);
    void AddNeededInventionSet(tProductPtr<cNeededInventions> set);
    const cPodServer::cPodDescription* GetPodType(int slot) const { return m_PodTypes.at(static_cast<size_t>(slot)); }

    // Saved members.
    CString m_ShortName;
    float m_FullResearchCapacity = 0.0F;
    float m_RemainingResearchCapacity = 0.0F;
    int m_ResearchPoint = 0;
    int m_ResearchPrice = 0;
    float m_FullProductionCost = 0.0F;
    float m_FullProductionPoint = 0.0F;
    float m_UpkeepCost = 0.0F;
    std::vector<float> m_ProductionCostArray; ///< By ship size class.
    int m_State = INVENTION_UNAVAILABLE;
    std::vector<int> m_ViewStates; ///< By EmpireID: 5 when that empire knows it is researched.
    int m_ProductionState = PRODUCTION_NONE;
    int m_PlayerViewState = PLAYER_VIEW_SHOWN;
    std::vector<uint8_t> m_ResearchAutomaticallyArray; ///< By RaceID.
    CString m_BaseProductName;
    std::vector<cInventionPod*> m_InventionPodArray; ///< Owned; saved as references.
    CString m_InvName;
    CString m_Area;
    CString m_Description;
    std::array<CString, POD_TYPE_SLOTS> m_PodTypeNames;
    int m_Priority = 0;
    CString m_Icon;
    int m_ProductionCategory = 0;
    int m_ProductionOrder = 0;
    int m_Area1 = 0;
    int m_Area2 = 0;
    CString m_Req1Name;
    CString m_Req2Name;
    CString m_Req3Name;
    CString m_BaseReqName;
    float m_RegenSpeed = 0.0F;
    int m_ProductedGroups = 0;
    int m_ProtoType = 0;
    int m_OnlyOneAlloved = 0;
    float m_wKill = 0.0F;
    float m_wDamage = 0.0F;
    float m_wAreaEffect = 0.0F;
    float m_wECMResistance = 0.0F;
    float m_wShootAngle = 0.0F;
    float m_wAccuracy = 0.0F;
    float m_wRateOfFire = 0.0F;
    float m_wRange = 0.0F;
    float m_wStartSpeed = 0.0F;
    float m_wMaxSpeed = 0.0F;
    float m_wAcceleration = 0.0F;
    float m_wMaxAngular = 0.0F;
    float m_wBarellSpeed = 0.0F;
    float m_wTurretSpeed = 0.0F;
    CString m_wWeaponBullet;

    // Not saved.
    const cBaseSpaceEntity* m_ProductBase = nullptr; ///< A ship or planet definition, or null.
    /// For a ship product: what its fitted pods grant. The planets of the invention share its snapshot.
    cModifierValues m_Modifiers;
    int m_IsMilitaryBuilding = 0;

protected:
    void RegisterMembers(cMemberTable& members) const override;
    void Save(cByteWriter& writer) const override;
    void Load(cByteReader& reader) override;

private:
    /// After a load: the slots that the invention frees are those of its own design, each once.
    void KeepOwnPods();
    void RegisterRefresh();
    void LookUpPodTypes();
    void FinishResearch();
    void ApplyResearchedConsequences(bool quiet);
    void UpgradeBuildings();
    void RewardPlanetHeroes();
    bool IsCountedShipProductBlocked(const cPlanet& planet, int position) const;
    bool IsInstallationBlocked(const cPlanet& planet, int position) const;
    void ReadStateAndRace(const cExcelExportReader& table, int row, const cIASection* inventionStates);
    void ReadModifiers(const CString& text, const CString& fileName);
    void ReadProductionCosts(const CString& text);
    void ReadPlayerView(const CString& text);

    std::array<const cPodServer::cPodDescription*, POD_TYPE_SLOTS> m_PodTypes{};
    std::vector<tProductPtr<cModifierPair>> m_ModifierPairs;
    std::vector<tProductPtr<cNeededInventions>> m_NeededInventionSets;
};
