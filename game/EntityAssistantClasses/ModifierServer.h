#pragma once

#include "COMMON/Datatypes/HashMap.h"
#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"

#include <string_view>
#include <vector>

/// The fixed vocabulary of modifier types. A modifier type is the index of its name, 0 to MODIFIER_TYPE_COUNT - 1,
/// and every modifier table of the game (groups, planets, heroes, inventions, empires) has one entry per type. The
/// rule that reads a type decides whether its value is a percentage or an amount; the name does not say.
constexpr int MODIFIER_TYPE_COUNT = 403;

/// What a name lookup gives for a name that is not in the vocabulary.
constexpr int MODIFIER_TYPE_UNKNOWN = -1;

/// What a name lookup gives when the lookup itself failed.
constexpr int MODIFIER_TYPE_LOOKUP_FAILED = 404;

/// Only these index a modifier table; a modifier of any other type applies to nothing.
constexpr bool IsValidModifierType(int type)
{
    return type >= 0 && type < MODIFIER_TYPE_COUNT;
}

/// The types that rules outside the weapon families read by index.
enum eModifierType : int
{
    MODIFIER_PRODUCTION = 0,
    MODIFIER_AUTO_TERRAFORM = 1,
    MODIFIER_RESEARCH_POINT = 2,
    MODIFIER_MAX_POPULATION = 3,
    MODIFIER_POPULATION_GROWTH = 4,
    MODIFIER_UPKEEP = 5,
    MODIFIER_MINE = 6,
    MODIFIER_MORALE = 7,
    MODIFIER_MORALE_POSITIVE_CHANGE = 8,
    MODIFIER_MAX_MORALE = 9,
    MODIFIER_TAX = 10,
    MODIFIER_RESEARCH = 11,
    MODIFIER_RESEARCH_CAPACITY = 12,
    MODIFIER_TRADE = 13,
    MODIFIER_PRODUCTION_SLIDER_SPEED = 14,
    MODIFIER_SHIP_HP = 15,
    MODIFIER_SHIP_REPAIR = 16,
    MODIFIER_REPAIR_RATE = 17,
    MODIFIER_SHIP_SPEED = 18,
    MODIFIER_SHIP_SPEED_2 = 19,
    MODIFIER_SHIP_SPEED_ABSOLUTE = 20,
    MODIFIER_SHIP_TURN = 21,
    MODIFIER_SHIP_VIEW = 22,
    MODIFIER_SHIP_VIEW_2 = 23,
    MODIFIER_SUN_PROTECTION = 24,
    MODIFIER_QUELLANHQ_FIELD_PROTECTION = 25,
    MODIFIER_MINE_DAMAGE = 26,
    MODIFIER_DAMAGE_PER_SEC_RELATIVE = 27,
    MODIFIER_DAMAGE_PER_SEC_RELATIVE_BIGSHIP = 28,
    MODIFIER_DAMAGE_PER_SEC_ABSOLUTE = 29,
    MODIFIER_START_RANK = 30,
    MODIFIER_SPY_DEFENSIVE = 31,
    MODIFIER_SPY_CAUGHT = 32,
    MODIFIER_SPY_TIME = 33,
    MODIFIER_SPY_INFO_TIME = 34,
    MODIFIER_SPY_SABOTAGE_TIME = 35,
    MODIFIER_SPY_ASSASSIN_TIME = 36,
    MODIFIER_SPY_PROPAGANDA_TIME = 37,
    MODIFIER_SPY_STEAL_TIME = 38,
    MODIFIER_SPY_HUNTER_TIME = 39,
    MODIFIER_SPY_DISEASE_TIME = 40,
    MODIFIER_SPY_SABRADAR_TIME = 41,
    MODIFIER_SPY_ECOCAT_TIME = 42,
    MODIFIER_SPY_SUCCESS = 43,
    MODIFIER_SPY_INFO_SUCCESS = 44,
    MODIFIER_SPY_SABOTAGE_SUCCESS = 45,
    MODIFIER_SPY_ASSASSIN_SUCCESS = 46,
    MODIFIER_SPY_PROPAGANDA_SUCCESS = 47,
    MODIFIER_SPY_STEAL_SUCCESS = 48,
    MODIFIER_SPY_DISEASE_SUCCESS = 49,
    MODIFIER_SPY_SABRADAR_SUCCESS = 50,
    MODIFIER_SPY_ECOCAT_SUCCESS = 51,
    MODIFIER_SPY_DISEASE_MISSIONTIME = 52,
    MODIFIER_SPY_DISEASE_DEFENSE = 53,
    MODIFIER_SPY_SABRADAR_MISSIONTIME = 54,
    MODIFIER_BRILLIANCE = 55,
    MODIFIER_ARMOR_ABSORB = 56,
    MODIFIER_ARMOR_ABSORBFORPOD = 57,
    MODIFIER_SHIELD_ENABLE = 58,
    MODIFIER_SHIELD_ABSORB = 59,
    MODIFIER_SHIELD_GOESUP = 60,
    MODIFIER_SHIELD_STUNTIME = 61,
    MODIFIER_BODY_STUNTIME = 62,
    MODIFIER_WEAPON_STUNTIME = 63,
    MODIFIER_DRIVE_STUNTIME = 64,
    MODIFIER_SHIELD_LASER_ABSORB = 65,
    MODIFIER_SHIELD_ION_ABSORB = 66,
    MODIFIER_SHIELD_PROTON_ABSORB = 67,
    MODIFIER_SHIELD_QUANTUM_ABSORB = 68,
    MODIFIER_SHIELD_MISSILE_ABSORB = 69,
    MODIFIER_SHIELD_ROCKET_ABSORB = 70,
    MODIFIER_SHIELD_TORPEDO_ABSORB = 71,
    MODIFIER_SHIELD_VAREK_ABSORB = 72,
    MODIFIER_ECM_DELAY = 73,
    MODIFIER_ECM_CHANCE = 74,
    MODIFIER_ECM_RADIUS = 75,
    MODIFIER_VAREKBASE_WEAPON_STUNCHANCE = 298,
    MODIFIER_VAREK_BLASTER_VAMP_MULTIPLIER = 344,
    MODIFIER_DIPLOMAT_COST = 390,
    MODIFIER_KAMIKAZE_DAMAGE_DONE = 391,
    MODIFIER_DEMOLISH_BUILDING = 392,
    MODIFIER_MARINE_DEFENSE = 393,
    MODIFIER_TRADE_BONUS = 394,
    MODIFIER_KILLOFF_REDUCER = 395,
    MODIFIER_FORMATION_TRAINING = 396,
    MODIFIER_INFECTOR = 397,
    MODIFIER_HERO_UPKEEP = 398,
    MODIFIER_FIGHTER_VS_FIGHTER_DAMAGE = 399,
    MODIFIER_SPY_START_RANK_ADDER = 400,
    MODIFIER_RESERVED2 = 401,
    MODIFIER_DUMMY_MODIFIER = 402,
};

/// The weapon families, each a block of types with one entry per weapon attribute.
enum class eWeaponFamily
{
    LaserCannon,
    LaserTurret,
    LaserBlaster,
    IonCannon,
    IonTurret,
    IonBlaster,
    ProtonCannon,
    ProtonTurret,
    ProtonBlaster,
    QuantumCannon,
    QuantumTurret,
    QuantumBlaster,
    Missile,
    Rocket,
    Torpedo,
    VarekCannon,
    VarekTurret,
    VarekBlaster,
    VarekFighterWeapon,
    VarekCorvetteWeapon,
    VarekCruiserWeapon,
    Count
};

/// The attributes of a weapon family, in the order of their blocks.
enum class eWeaponAttribute
{
    TurretSpeed,
    Kill,
    KillAbs,
    Damage,
    AreaEffect,
    StunChance,
    EcmResist,
    Accuracy,
    RateOfFire,
    StartSpeed,
    MaxSpeed,
    Acceleration,
    MaxAngular,
    Range,
    ShootAngle,
    Count
};

/// The type of one attribute of a weapon family, or MODIFIER_TYPE_UNKNOWN where the family has none (missiles,
/// rockets and torpedoes have no accuracy).
int GetWeaponModifierType(eWeaponFamily family, eWeaponAttribute attribute);

/// Turns modifier names from data into types. Names match without regard to the case of ASCII letters, and otherwise
/// exactly: blanks count. It is filled once and never changes.
class cModifierServer : public tSingleton<cModifierServer>
{
public:
    /// The type of a name, MODIFIER_TYPE_UNKNOWN for a name outside the vocabulary, MODIFIER_TYPE_LOOKUP_FAILED when
    /// the lookup itself failed.
    int GetModifierType(std::string_view name) const;

    /// The name of a type as registered, or empty for a type outside the vocabulary.
    CString GetModifierName(int type) const;

    /// The type of a name read from a file; throws a cFileException naming the file and the name when the name is
    /// not in the vocabulary, so that a misspelling in data stops the load instead of silently doing nothing.
    int RequireModifierType(std::string_view name, const CString& fileName) const;

    static void DestroyInstance() { Destroy(); }

private:
    friend tSingleton;
    cModifierServer();

    void Register(CString name);

    std::vector<CString> m_Names;
    std::vector<CString> m_UpperNames;
    tHashMap<int> m_Index; ///< Upper-cased name to type.
};
