#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/NameRegistry.h"
#include "COMMON/Factory/Factory.h"
#include "game/AI/AIEmpire.h"
#include "game/AI/AIFleet.h"
#include "game/AI/AIGroup.h"
#include "game/AI/AIPlanet.h"
#include "game/Entities/Core/ControllableEntity.h"
#include "game/Entities/Core/Entity.h"
#include "game/Entities/Core/MobileEntity.h"
#include "game/Entities/Core/OwnedEntity.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/Entities/Projectiles/LaserEntity.h"
#include "game/Entities/Projectiles/MissileEntity.h"
#include "game/Entities/Projectiles/ShootEntity.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/Entities/Space/Fields/BlackHole.h"
#include "game/Entities/Space/Fields/MicroAsteroids.h"
#include "game/Entities/Space/Fields/Nebulae.h"
#include "game/Entities/Space/Fields/StrategicEntity.h"
#include "game/Entities/Space/Fields/Sun.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Objects/BackgroundSphere.h"
#include "game/Entities/Space/Objects/Comet.h"
#include "game/Entities/Space/Objects/MineableAsteroid.h"
#include "game/Entities/Space/Objects/SpaceObject.h"
#include "game/Entities/Space/Objects/Wreckage.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/Entities/Space/SatelliteEntity.h"
#include "game/Entities/Space/SolarSystem.h"
#include "game/Entities/Special/Civilian.h"
#include "game/Entities/Special/DevProbe.h"
#include "game/Entities/Special/Diplomat.h"
#include "game/Entities/Special/Drone.h"
#include "game/Entities/Special/EMPProbe.h"
#include "game/Entities/Special/Infector.h"
#include "game/Entities/Special/Kamikaze.h"
#include "game/Entities/Special/Mine.h"
#include "game/Entities/Special/ResBase.h"
#include "game/Entities/Special/SMC.h"
#include "game/Entities/Special/SSProbe.h"
#include "game/Entities/Special/SpaceMonster.h"
#include "game/Entities/Special/Spy.h"
#include "game/Entities/Special/Trader.h"
#include "game/EntityAssistantClasses/DroneController.h"
#include "game/EntityAssistantClasses/GroupController/GroupController.h"
#include "game/EntityAssistantClasses/HeroSkill.h"
#include "game/EntityAssistantClasses/ModifierPair.h"
#include "game/EntityAssistantClasses/NeededInventions.h"
#include "game/EntityAssistantClasses/Production.h"
#include "game/EntityAssistantClasses/ProductionItem.h"
#include "game/GameLogic/ProductClasses.h"
#include "game/GameLogic/World.h"
#include "game/Pods/BodyPod.h"
#include "game/Pods/DrivePod.h"
#include "game/Pods/ECMPod.h"
#include "game/Pods/EMPPod.h"
#include "game/Pods/InventionPod.h"
#include "game/Pods/Pod.h"
#include "game/Pods/SatelliteControllerPod.h"
#include "game/Pods/ShieldPod.h"
#include "game/Pods/SurfacePod.h"
#include "game/Pods/Weapon/WeaponPod.h"
#include "tests/Support/Paths.h"
#include "tests/game/Entities/Support/ShipStage.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>

namespace
{
/// The keys of the least type that a class's products need before they can be saved or destroyed.
enum eTypeKeys
{
    UNBOUND, ///< A fresh product of the class is whole without a type.
    SOLAR_SYSTEM,
    GROUP,
    SHIP,
};

/// One class of the game as saved games and levels know it: its identifier, its name and kind, its parent's
/// identifier and the class of its type definitions.
struct sClassRow
{
    int m_ID;
    const char* m_Name;
    cKindToken m_Kind;
    int m_ParentID;
    const char* m_Definition;
    eTypeKeys m_Type = UNBOUND;
};

// clang-format off
const sClassRow CLASSES[] = {
    {0, "cEntity", cEntity::StaticKind(), 255, "cBaseEntity"},
    {10, "cCameraEntity", cCameraEntity::StaticKind(), 0, "cBaseCameraEntity"},
    {11, "cEmpire", cEmpire::StaticKind(), 0, "cBaseEmpire"},
    {12, "cOwnedEntity", cOwnedEntity::StaticKind(), 0, "cBaseOwnedEntity"},
    {13, "cPlanetType", cPlanetType::StaticKind(), 0, "cBasePlanetType"},
    {14, "cRace", cRace::StaticKind(), 0, "cBaseRace"},
    {15, "cSolarSystem", cSolarSystem::StaticKind(), 0, "cBaseSolarSystem", SOLAR_SYSTEM},
    {20, "cHero", cHero::StaticKind(), 12, "cBaseHero"},
    {21, "cInvention", cInvention::StaticKind(), 12, "cBaseInvention"},
    {22, "cSpaceEntity", cSpaceEntity::StaticKind(), 12, "cBaseSpaceEntity"},
    {30, "cBackgroundSphere", cBackgroundSphere::StaticKind(), 22, "cBaseBackgroundSphere"},
    {31, "cControllableEntity", cControllableEntity::StaticKind(), 22, "cBaseControllableEntity"},
    {32, "cSatelliteEntity", cSatelliteEntity::StaticKind(), 22, "cBaseSatelliteEntity"},
    {33, "cJumpNode", cJumpNode::StaticKind(), 22, "cBaseJumpNode"},
    {34, "cPlanet", cPlanet::StaticKind(), 22, "cBasePlanet"},
    {35, "cSpaceObject", cSpaceObject::StaticKind(), 22, "cBaseSpaceObject"},
    {36, "cMineableAsteroid", cMineableAsteroid::StaticKind(), 35, "cBaseMineableAsteroid"},
    {37, "cWreckage", cWreckage::StaticKind(), 22, "cBaseWreckage"},
    {38, "cMicroAsteroids", cMicroAsteroids::StaticKind(), 90, "cBaseMicroAsteroids"},
    {39, "cComet", cComet::StaticKind(), 22, "cBaseComet"},
    {40, "cGroup", cGroup::StaticKind(), 31, "cBaseGroup", GROUP},
    {41, "cMobileEntity", cMobileEntity::StaticKind(), 31, "cBaseMobileEntity"},
    {50, "cDrone", cDrone::StaticKind(), 41, "cBaseDrone"},
    {51, "cShip", cShip::StaticKind(), 41, "cBaseShip", SHIP},
    {52, "cTrader", cTrader::StaticKind(), 51, "cBaseTrader", SHIP},
    {53, "cCivilian", cCivilian::StaticKind(), 51, "cBaseCivilian", SHIP},
    {54, "cDiplomat", cDiplomat::StaticKind(), 51, "cBaseDiplomat", SHIP},
    {55, "cResBase", cResBase::StaticKind(), 51, "cBaseResBase", SHIP},
    {56, "cDevProbe", cDevProbe::StaticKind(), 51, "cBaseDevProbe", SHIP},
    {57, "cSSProbe", cSSProbe::StaticKind(), 51, "cBaseSSProbe", SHIP},
    {58, "cEMPProbe", cEMPProbe::StaticKind(), 51, "cBaseEMPProbe", SHIP},
    {59, "cKamikaze", cKamikaze::StaticKind(), 51, "cBaseKamikaze", SHIP},
    {60, "cSpaceMonster", cSpaceMonster::StaticKind(), 51, "cBaseSpaceMonster", SHIP},
    {61, "cSpy", cSpy::StaticKind(), 51, "cBaseSpy", SHIP},
    {62, "cSMC", cSMC::StaticKind(), 51, "cBaseSMC", SHIP},
    {63, "cInfector", cInfector::StaticKind(), 51, "cBaseInfector", SHIP},
    {70, "cMine", cMine::StaticKind(), 50, "cBaseMine"},
    {80, "cBulletEntity", cBulletEntity::StaticKind(), 0, "cBaseBulletEntity"},
    {81, "cShootEntity", cShootEntity::StaticKind(), 80, "cBaseShootEntity"},
    {82, "cLaserEntity", cLaserEntity::StaticKind(), 80, "cBaseLaserEntity"},
    {83, "cMissileEntity", cMissileEntity::StaticKind(), 80, "cBaseMissileEntity"},
    {90, "cStrategicEntity", cStrategicEntity::StaticKind(), 22, "cBaseStrategicEntity"},
    {91, "cNebulae", cNebulae::StaticKind(), 90, "cBaseNebulae"},
    {93, "cBlackHole", cBlackHole::StaticKind(), 90, "cBaseBlackHole"},
    {98, "cSun", cSun::StaticKind(), 90, "cBaseSun"},
    {100, "cProduction", cProduction::StaticKind(), 255, "cBaseProduct"},
    {101, "cHeroSkill", cHeroSkill::StaticKind(), 255, "cBaseProduct"},
    {102, "cDroneController", cDroneController::StaticKind(), 255, "cBaseDroneController"},
    {103, "cProductionItem", cProductionItem::StaticKind(), 255, "cBaseProduct"},
    {105, "cModifierPair", cModifierPair::StaticKind(), 255, "cBaseProduct"},
    {106, "cNeededInventions", cNeededInventions::StaticKind(), 255, "cBaseProduct"},
    {107, "cGroupController", cGroupController::StaticKind(), 255, "cBaseProduct"},
    {110, "cPod", cPod::StaticKind(), 255, "cBaseProduct"},
    {111, "cBodyPod", cBodyPod::StaticKind(), 114, "cBaseProduct"},
    {112, "cDrivePod", cDrivePod::StaticKind(), 114, "cBaseProduct"},
    {113, "cShieldPod", cShieldPod::StaticKind(), 114, "cBaseProduct"},
    {114, "cSurfacePod", cSurfacePod::StaticKind(), 110, "cBaseProduct"},
    {115, "cWeaponPod", cWeaponPod::StaticKind(), 114, "cBaseProduct"},
    {116, "cECMPod", cECMPod::StaticKind(), 110, "cBaseProduct"},
    {117, "cSatelliteControllerPod", cSatelliteControllerPod::StaticKind(), 114, "cBaseProduct"},
    {118, "cEMPPod", cEMPPod::StaticKind(), 110, "cBaseProduct"},
    {120, "cInventionPod", cInventionPod::StaticKind(), 255, "cBaseProduct"},
    {131, "cAIEmpire", cAIEmpire::StaticKind(), 255, "cBaseProduct"},
    {132, "cAIFleet", cAIFleet::StaticKind(), 255, "cBaseProduct"},
    {133, "cAIGroup", cAIGroup::StaticKind(), 255, "cBaseProduct"},
    {134, "cAIPlanet", cAIPlanet::StaticKind(), 255, "cBaseProduct"},
    {140, "cWorld", cWorld::StaticKind(), 255, "cBaseProduct"},
};
// clang-format on

CString Demangled(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? CString(name.get()) : CString(type.name());
}

/// The parent is an ancestor in the holder's tree, and every other ancestor is one of the parent's.
void ExpectParent(const sClassRow& row)
{
    const cProductHolder& holder = cProductHolder::Get();
    EXPECT_TRUE(holder.IsWithinClass(row.m_ID, row.m_ParentID));
    for (const sClassRow& other : CLASSES)
        if (other.m_ID != row.m_ID && other.m_ID != row.m_ParentID && holder.IsWithinClass(row.m_ID, other.m_ID))
        {
            EXPECT_TRUE(holder.IsWithinClass(row.m_ParentID, other.m_ID)) << other.m_Name;
        }
}

/// A fresh product's member block, with the names in the order of their first use.
struct sSaved
{
    std::vector<std::byte> m_Bytes;
    tArray<CString> m_Names;
    size_t m_Size = 0;
    CString m_Dump;
};

sSaved Save(const cProduct& product)
{
    cNameRegistry registry;
    MemberNameRegistry = &registry;
    cByteWriter writer;
    sSaved saved;
    saved.m_Size = product.SaveMembers(writer);
    saved.m_Dump = product.DumpMembers();
    MemberNameRegistry = nullptr;
    saved.m_Bytes = writer.TakeBytes();
    saved.m_Names.SetSize(registry.GetCount());
    for (const auto& [name, number] : registry)
        saved.m_Names[number] = name;
    return saved;
}

/// The block of declared members at the head of a saved product; what the class's Save adds follows it, and may
/// depend on its type and on the version of a saved game being read.
std::vector<std::byte> MemberRecords(const std::vector<std::byte>& bytes)
{
    cByteReader reader(bytes, "member block");
    const auto size = reader.Read<uint32_t>();
    return {bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(std::min<size_t>(size, bytes.size()))};
}

/// The type file's keys for a class that needs one; cShipStage adds the class identifier.
std::string TypeKeys(eTypeKeys keys)
{
    switch (keys)
    {
    case SOLAR_SYSTEM:
        return "    TypeName = \"Solar system\"\n";
    case GROUP:
        return "    Class = \"Group\"\n    Selectable = 1\n    Obstacle = 0\n    MaxHP = 1\n    XPAmount = 0\n"
               "    Attackable = 1\n";
    case SHIP:
        return Testing::cShipStage::ShipType(3);
    case UNBOUND:
        break;
    }
    return {};
}

/// A product of the row's class as its user meets it: bare, or bound to the least type of the class.
tProductPtr<> MakeProduct(const sClassRow& row)
{
    if (row.m_Type == UNBOUND)
        return cFactory::Get().NewProduct(row.m_ID);
    const std::string typeName = "class" + std::to_string(row.m_ID);
    if (!std::filesystem::exists(cFactory::GetBaseFileName(typeName).Str()))
        Testing::cShipStage::WriteType(typeName, TypeKeys(row.m_Type), row.m_ID);
    return cFactory::Get().CreateProduct(typeName);
}

/// The product is of its own kind and of its ancestors' kinds, and of no other class's.
void ExpectKind(const cProduct& product, const sClassRow& row)
{
    const cProductHolder& holder = cProductHolder::Get();
    for (const sClassRow& other : CLASSES)
        EXPECT_EQ(product.IsKindOf(other.m_Kind), other.m_ID == row.m_ID || holder.IsWithinClass(row.m_ID, other.m_ID))
            << other.m_Name;
}

/// Saves a product and loads it into another of its class, whose declared members must then save the same bytes.
void ExpectRoundTrip(const sClassRow& row)
{
    const sSaved original = Save(*MakeProduct(row));
    std::vector<CString> names(original.m_Names.begin(), original.m_Names.end());
    std::ranges::sort(names);
    EXPECT_EQ(std::ranges::adjacent_find(names), names.end()) << "a member name is used twice";

    tProductPtr<> copy = MakeProduct(row);
    MemberNameList = &original.m_Names;
    cByteReader reader(original.m_Bytes, "member block");
    copy->LoadMembers(reader);
    MemberNameList = nullptr;
    copy->ResolvePointerMembers();
    if (MemberRecords(Save(*copy).m_Bytes) != MemberRecords(original.m_Bytes))
        ADD_FAILURE() << "the loaded copy saves other members:\n"
                      << copy->DumpMembers() << "\nthan the original:\n"
                      << original.m_Dump;
}

/// Some classes read the game's tables when they are made: the starter content's, beside what the stage wrote.
void CopyContent()
{
    namespace fs = std::filesystem;
    for (const char* folder : {"game_inf", "inf"})
        fs::copy(Testing::DistDirectory() / folder, folder,
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
}
} // namespace

TEST(ProductClasses, EveryClassIsRegisteredWithItsParentKindAndDefinitionAndKeepsItsMembers)
{
    Testing::cShipStage stage;
    CopyContent();
    cFactory& factory = cFactory::Get();
    for (const sClassRow& row : CLASSES)
    {
        SCOPED_TRACE(row.m_Name);
        ASSERT_TRUE(factory.HasCreators(row.m_ID));
        ExpectParent(row);
        EXPECT_EQ(Demangled(typeid(*factory.NewBase(row.m_ID))), CString(row.m_Definition));
        tProductPtr<> product = MakeProduct(row);
        EXPECT_EQ(Demangled(typeid(*product)), CString(row.m_Name));
        EXPECT_EQ(product->GetClassID(), row.m_ID);
        ExpectKind(*product, row);
        ExpectRoundTrip(row);
    }
}
