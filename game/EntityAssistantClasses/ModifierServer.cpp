#include "game/EntityAssistantClasses/ModifierServer.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"

#include <array>

namespace
{

struct cFamily
{
    const char* m_Prefix;
    int m_FirstType;
    bool m_HasAccuracy;
    const char* m_Acceleration; ///< Three families spell this attribute in their own way, and data follows them.
};

constexpr std::array<cFamily, static_cast<size_t>(eWeaponFamily::Count)> FAMILIES{{
    {"LASER_CANNON", 76, true, "ACCELERATION"},
    {"LASER_TURRET", 91, true, "ACCELERATION"},
    {"LASER_BLASTER", 106, true, "ACCELERATION"},
    {"ION_CANNON", 121, true, "ACCELERATION"},
    {"ION_TURRET", 136, true, "ACCELERATION"},
    {"ION_BLASTER", 151, true, "ACCELERATION"},
    {"PROTON_CANNON", 166, true, "ACCELERATION"},
    {"PROTON_TURRET", 181, true, "ACCELERATION"},
    {"PROTON_BLASTER", 196, true, "ACCELERATION"},
    {"QUANTUM_CANNON", 211, true, "ACCELERATION"},
    {"QUANTUM_TURRET", 226, true, "ACCELERATION"},
    {"QUANTUM_BLASTER", 241, true, "ACCELERATION"},
    {"MISSILE", 256, false, "ACCELERATION"},
    {"ROCKET", 270, false, "ACCELERATION"},
    {"TORPEDO", 284, false, "ACCELERATION"},
    {"VAREK_CANNON", 299, true, "ACCELERATVAREK"},
    {"VAREK_TURRET", 314, true, "ACCELERATVAREK"},
    {"VAREK_BLASTER", 329, true, "ACCELERATVAREK"},
    {"VAREK_FIGHTER_WEAPON", 345, true, "ACCELERATION"},
    {"VAREK_CORVETTE_WEAPON", 360, true, "ACCELERATION"},
    {"VAREK_CRUISER_WEAPON", 375, true, "ACCELERATION"},
}};

constexpr std::array<const char*, static_cast<size_t>(eWeaponAttribute::Count)> ATTRIBUTES{
    "TURRETSPEED", "KILL",       "KILLABS",  "DAMAGE",       "AREAEFFECT", "STUNCHANCE", "ECMRESIST", "ACCURACY",
    "RATEOFFIRE",  "STARTSPEED", "MAXSPEED", "ACCELERATION", "MAXANGULAR", "RANGE",      "SHOOTANGLE"};

// Types 0 to 75, before the first weapon family.
constexpr std::array<const char*, 76> GENERAL_NAMES{"PRODUCTION",
                                                    "AUTO_TERRAFORM",
                                                    "RESEARCH_POINT",
                                                    "MAX_POPULATION",
                                                    "POPULATION_GROWTH",
                                                    "UPKEEP",
                                                    "MINE",
                                                    "MORALE",
                                                    "MORALE_POSITIVE_CHANGE",
                                                    "MAX_MORALE",
                                                    "TAX",
                                                    "RESEARCH",
                                                    "RESEARCH_CAPACITY",
                                                    "TRADE",
                                                    "PRODUCTION_SLIDER_SPEED",
                                                    "SHIP_HP",
                                                    "SHIP_REPAIR",
                                                    "REPAIR_RATE",
                                                    "SHIP_SPEED",
                                                    "SHIP_SPEED_2",
                                                    "SHIP_SPEED_ABSOLUTE",
                                                    "SHIP_TURN",
                                                    "SHIP_VIEW",
                                                    "SHIP_VIEW_2",
                                                    "SUN_PROTECTION",
                                                    "QUELLANHQ_FIELD_PROTECTION",
                                                    "MINE_DAMAGE",
                                                    "DAMAGE_PER_SEC_RELATIVE",
                                                    "DAMAGE_PER_SEC_RELATIVE_BIGSHIP",
                                                    "DAMAGE_PER_SEC_ABSOLUTE",
                                                    "START_RANK",
                                                    "SPY_DEFENSIVE",
                                                    "SPY_CAUGHT",
                                                    "SPY_TIME",
                                                    "SPY_INFO_TIME",
                                                    "SPY_SABOTAGE_TIME",
                                                    "SPY_ASSASSIN_TIME",
                                                    "SPY_PROPAGANDA_TIME",
                                                    "SPY_STEAL_TIME",
                                                    "SPY_HUNTER_TIME",
                                                    "SPY_DISEASE_TIME",
                                                    "SPY_SABRADAR_TIME",
                                                    "SPY_ECOCAT_TIME",
                                                    "SPY_SUCCESS",
                                                    "SPY_INFO_SUCCESS",
                                                    "SPY_SABOTAGE_SUCCESS",
                                                    "SPY_ASSASSIN_SUCCESS",
                                                    "SPY_PROPAGANDA_SUCCESS",
                                                    "SPY_STEAL_SUCCESS",
                                                    "SPY_DISEASE_SUCCESS",
                                                    "SPY_SABRADAR_SUCCESS",
                                                    "SPY_ECOCAT_SUCCESS",
                                                    "SPY_DISEASE_MISSIONTIME",
                                                    "SPY_DISEASE_DEFENSE",
                                                    "SPY_SABRADAR_MISSIONTIME",
                                                    "BRILLIANCE",
                                                    "ARMOR_ABSORB",
                                                    "ARMOR_ABSORBFORPOD",
                                                    "SHIELD_ENABLE",
                                                    "SHIELD_ABSORB",
                                                    "SHIELD_GOESUP",
                                                    "SHIELD_STUNTIME",
                                                    "BODY_STUNTIME",
                                                    "WEAPON_STUNTIME",
                                                    "DRIVE_STUNTIME",
                                                    "SHIELD_LASER_ABSORB",
                                                    "SHIELD_ION_ABSORB",
                                                    "SHIELD_PROTON_ABSORB",
                                                    "SHIELD_QUANTUM_ABSORB",
                                                    "SHIELD_MISSILE_ABSORB",
                                                    "SHIELD_ROCKET_ABSORB",
                                                    "SHIELD_TORPEDO_ABSORB",
                                                    "SHIELD_VAREK_ABSORB",
                                                    "ECM_DELAY",
                                                    "ECM_CHANCE",
                                                    "ECM_RADIUS"};

// Types 390 to 402, after the last weapon family.
constexpr std::array<const char*, 13> CLOSING_NAMES{
    "DIPLOMAT_COST", "KAMIKAZE_DAMAGE_DONE",      "DEMOLISH_BUILDING",    "MARINE_DEFENSE",
    "TRADE_BONUS",   "KILLOFF_REDUCER",           "FORMATION_TRAINING",   "INFECTOR",
    "HERO_UPKEEP",   "FIGHTER_VS_FIGHTER_DAMAGE", "SPY_START_RANK_ADDER", "RESERVED2",
    "DUMMY_MODIFIER"};

CString AttributeName(const cFamily& family, eWeaponAttribute attribute)
{
    if (attribute == eWeaponAttribute::Acceleration)
        return family.m_Acceleration;
    return ATTRIBUTES[static_cast<size_t>(attribute)];
}

} // namespace

int GetWeaponModifierType(eWeaponFamily family, eWeaponAttribute attribute)
{
    const cFamily& entry = FAMILIES.at(static_cast<size_t>(family));
    int offset = static_cast<int>(attribute);
    if (!entry.m_HasAccuracy)
    {
        if (attribute == eWeaponAttribute::Accuracy)
            return MODIFIER_TYPE_UNKNOWN;
        if (attribute > eWeaponAttribute::Accuracy)
            --offset;
    }
    return entry.m_FirstType + offset;
}

cModifierServer::cModifierServer()
{
    for (const char* name : GENERAL_NAMES)
        Register(name);
    for (size_t f = 0; f < FAMILIES.size(); ++f)
    {
        const cFamily& family = FAMILIES[f];
        if (family.m_FirstType == 299)
            Register("VAREKBASE_WEAPON_STUNCHANCE");
        if (family.m_FirstType == 345)
            Register("VAREK_BLASTER_VAMP_MULTIPLIER");
        for (int a = 0; a < static_cast<int>(eWeaponAttribute::Count); ++a)
        {
            const auto attribute = static_cast<eWeaponAttribute>(a);
            if (!family.m_HasAccuracy && attribute == eWeaponAttribute::Accuracy)
                continue;
            Register(CString(family.m_Prefix) + "_" + AttributeName(family, attribute));
        }
    }
    for (const char* name : CLOSING_NAMES)
        Register(name);
}

void cModifierServer::Register(CString name)
{
    CString upper = StringToUpper(name);
    m_Index.Add(upper, static_cast<int>(m_Names.size()));
    m_Names.push_back(std::move(name));
    m_UpperNames.push_back(std::move(upper));
}

int cModifierServer::GetModifierType(std::string_view name) const
{
    try
    {
        const int* type = m_Index.Find(StringToUpper(name));
        return type ? *type : MODIFIER_TYPE_UNKNOWN;
    }
    catch (const std::exception&)
    {
        return MODIFIER_TYPE_LOOKUP_FAILED;
    }
}

CString cModifierServer::GetModifierName(int type) const
{
    return IsValidModifierType(type) ? m_Names[static_cast<size_t>(type)] : CString();
}

int cModifierServer::RequireModifierType(std::string_view name, const CString& fileName) const
{
    const int type = GetModifierType(name);
    if (!IsValidModifierType(type))
        throw cFileException(fileName, "No modifier type is named '" + CString(name) + "'");
    return type;
}
