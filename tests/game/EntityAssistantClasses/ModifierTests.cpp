#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "game/EntityAssistantClasses/ModifierPair.h"
#include "game/EntityAssistantClasses/ModifierServer.h"
#include "tests/COMMON/Factory/Support/MemberNames.h"

#include <gmock/gmock.h>

#include <set>

TEST(ModifierServer, NamesResolveToTheirFixedTypes)
{
    const struct
    {
        const char* m_Name;
        int m_Type;
    } cases[] = {
        {"PRODUCTION", 0},
        {"production", 0},
        {"Production", 0},
        {"SHIP_REPAIR", 16},
        {"SHIP_VIEW", 22},
        {"SHIP_VIEW_2", 23},
        {"START_RANK", 30},
        {"ECM_RADIUS", 75},
        {"LASER_CANNON_TURRETSPEED", 76},
        {"MISSILE_RATEOFFIRE", 263},
        {"TORPEDO_SHOOTANGLE", 297},
        {"VAREKBASE_WEAPON_STUNCHANCE", 298},
        {"VAREK_CANNON_ACCELERATVAREK", 310},
        {"VAREK_BLASTER_VAMP_MULTIPLIER", 344},
        {"VAREK_FIGHTER_WEAPON_ACCELERATION", 356},
        {"VAREK_CRUISER_WEAPON_SHOOTANGLE", 389},
        {"DIPLOMAT_COST", 390},
        {"FIGHTER_VS_FIGHTER_DAMAGE", 399},
        {"RESERVED2", 401},
        {"DUMMY_MODIFIER", 402},
        {" PRODUCTION", MODIFIER_TYPE_UNKNOWN},
        {"", MODIFIER_TYPE_UNKNOWN},
        {"VAREK_CANNON_ACCELERATION", MODIFIER_TYPE_UNKNOWN},
        {"MISSILE_ACCURACY", MODIFIER_TYPE_UNKNOWN},
        {"PRODUCTON", MODIFIER_TYPE_UNKNOWN},
    };
    const cModifierServer& server = cModifierServer::Get();
    for (const auto& entry : cases)
        EXPECT_EQ(server.GetModifierType(entry.m_Name), entry.m_Type) << entry.m_Name;
}

TEST(ModifierServer, VocabularyHasEveryTypeOnceAndWeaponTypesFollowTheirFamilies)
{
    const cModifierServer& server = cModifierServer::Get();
    std::set<CString> names;
    for (int type = 0; type < MODIFIER_TYPE_COUNT; ++type)
    {
        const CString name = server.GetModifierName(type);
        ASSERT_FALSE(name.IsEmpty()) << type;
        EXPECT_EQ(server.GetModifierType(name), type) << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), size_t(MODIFIER_TYPE_COUNT));
    EXPECT_TRUE(server.GetModifierName(MODIFIER_TYPE_COUNT).IsEmpty());

    EXPECT_EQ(GetWeaponModifierType(eWeaponFamily::LaserCannon, eWeaponAttribute::Kill), 77);
    EXPECT_EQ(GetWeaponModifierType(eWeaponFamily::Missile, eWeaponAttribute::Accuracy), MODIFIER_TYPE_UNKNOWN);
    EXPECT_EQ(GetWeaponModifierType(eWeaponFamily::Missile, eWeaponAttribute::RateOfFire), 263);
    EXPECT_EQ(GetWeaponModifierType(eWeaponFamily::VarekCannon, eWeaponAttribute::Acceleration), 310);
    EXPECT_EQ(GetWeaponModifierType(eWeaponFamily::VarekCruiserWeapon, eWeaponAttribute::ShootAngle), 389);
}

TEST(ModifierServer, AMisspeltNameInDataIsAnErrorThatNamesTheFile)
{
    const cModifierServer& server = cModifierServer::Get();
    EXPECT_EQ(server.RequireModifierType("tax", "game_inf/x.inf"), MODIFIER_TAX);
    try
    {
        server.RequireModifierType("PRODUCTON", "game_inf/HeroSkills.inf");
        FAIL() << "no error";
    }
    catch (const cFileException& error)
    {
        EXPECT_EQ(error.GetFileName(), "game_inf/HeroSkills.inf");
        EXPECT_THAT(error.GetText().c_str(), testing::HasSubstr("PRODUCTON"));
    }
}

TEST(ModifierPair, ResolvesItsNameOnceAndKeepsItsMembersThroughASave)
{
    RegisterProductClasses<cModifierPair>();
    cModifierPair repair("ship_repair", 5.0F);
    EXPECT_EQ(repair.GetName(), "ship_repair");
    EXPECT_EQ(repair.GetModifierType(), MODIFIER_SHIP_REPAIR);
    EXPECT_EQ(repair.GetValue(), 5.0F);
    EXPECT_EQ(repair.GetID() >> 24, cModifierPair::StaticClassID());

    cModifierPair unknown("PRODUCTON", 10.0F);
    EXPECT_EQ(unknown.GetModifierType(), MODIFIER_TYPE_UNKNOWN);
    EXPECT_FALSE(unknown.IsApplicable());
    std::vector<float> table(MODIFIER_TYPE_COUNT, 0.0F);
    unknown.AddTo(table);
    repair.AddTo(table, 2.0F);
    EXPECT_EQ(table[MODIFIER_SHIP_REPAIR], 10.0F);
    EXPECT_EQ(std::count(table.begin(), table.end(), 0.0F), MODIFIER_TYPE_COUNT - 1);

    cMemberNames names;
    const auto block = names.Save(repair);
    cModifierPair loaded;
    cByteReader reader(block, "pair");
    loaded.LoadMembers(reader);
    EXPECT_EQ(loaded.GetName(), "ship_repair");
    EXPECT_EQ(loaded.GetModifierType(), MODIFIER_SHIP_REPAIR);
    EXPECT_EQ(loaded.GetValue(), 5.0F);
}
