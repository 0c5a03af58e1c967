#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/NameRegistry.h"
#include "COMMON/Factory/Factory.h"
#include "game/GameLogic/ProductClasses.h"
#include "tests/COMMON/Graphics/Support/NullGraphics.h"
#include "tests/Support/Paths.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <typeinfo>

namespace
{
/// One class of the game as saved games and levels know it: its identifier, its name, its parent's identifier and
/// the class of its type definitions.
struct sClassRow
{
    int m_ID;
    const char* m_Name;
    int m_ParentID;
    const char* m_Definition;
    bool m_WorksUnbound = true; ///< False for a class whose products need their type to be saved or destroyed.
};

// clang-format off
const sClassRow CLASSES[] = {
    {0, "cEntity", 255, "cBaseEntity"},
    {10, "cCameraEntity", 0, "cBaseCameraEntity"},
    {11, "cEmpire", 0, "cBaseEmpire"},
    {12, "cOwnedEntity", 0, "cBaseOwnedEntity"},
    {13, "cPlanetType", 0, "cBasePlanetType"},
    {14, "cRace", 0, "cBaseRace"},
    {15, "cSolarSystem", 0, "cBaseSolarSystem", false},
    {20, "cHero", 12, "cBaseHero"},
    {21, "cInvention", 12, "cBaseInvention"},
    {22, "cSpaceEntity", 12, "cBaseSpaceEntity"},
    {30, "cBackgroundSphere", 22, "cBaseBackgroundSphere"},
    {31, "cControllableEntity", 22, "cBaseControllableEntity"},
    {32, "cSatelliteEntity", 22, "cBaseSatelliteEntity"},
    {33, "cJumpNode", 22, "cBaseJumpNode"},
    {34, "cPlanet", 22, "cBasePlanet"},
    {35, "cSpaceObject", 22, "cBaseSpaceObject"},
    {36, "cMineableAsteroid", 35, "cBaseMineableAsteroid"},
    {37, "cWreckage", 22, "cBaseWreckage"},
    {38, "cMicroAsteroids", 90, "cBaseMicroAsteroids"},
    {39, "cComet", 22, "cBaseComet"},
    {40, "cGroup", 31, "cBaseGroup", false},
    {41, "cMobileEntity", 31, "cBaseMobileEntity"},
    {50, "cDrone", 41, "cBaseDrone"},
    {51, "cShip", 41, "cBaseShip", false},
    {52, "cTrader", 51, "cBaseTrader", false},
    {53, "cCivilian", 51, "cBaseCivilian", false},
    {54, "cDiplomat", 51, "cBaseDiplomat", false},
    {55, "cResBase", 51, "cBaseResBase", false},
    {56, "cDevProbe", 51, "cBaseDevProbe", false},
    {57, "cSSProbe", 51, "cBaseSSProbe", false},
    {58, "cEMPProbe", 51, "cBaseEMPProbe", false},
    {59, "cKamikaze", 51, "cBaseKamikaze", false},
    {60, "cSpaceMonster", 51, "cBaseSpaceMonster", false},
    {61, "cSpy", 51, "cBaseSpy", false},
    {62, "cSMC", 51, "cBaseSMC", false},
    {63, "cInfector", 51, "cBaseInfector", false},
    {70, "cMine", 50, "cBaseMine"},
    {80, "cBulletEntity", 0, "cBaseBulletEntity"},
    {81, "cShootEntity", 80, "cBaseShootEntity"},
    {82, "cLaserEntity", 80, "cBaseLaserEntity"},
    {83, "cMissileEntity", 80, "cBaseMissileEntity"},
    {90, "cStrategicEntity", 22, "cBaseStrategicEntity"},
    {91, "cNebulae", 90, "cBaseNebulae"},
    {93, "cBlackHole", 90, "cBaseBlackHole"},
    {98, "cSun", 90, "cBaseSun"},
    {100, "cProduction", 255, "cBaseProduct"},
    {101, "cHeroSkill", 255, "cBaseProduct"},
    {102, "cDroneController", 255, "cBaseDroneController"},
    {103, "cProductionItem", 255, "cBaseProduct"},
    {105, "cModifierPair", 255, "cBaseProduct"},
    {106, "cNeededInventions", 255, "cBaseProduct"},
    {107, "cGroupController", 255, "cBaseProduct"},
    {110, "cPod", 255, "cBaseProduct"},
    {111, "cBodyPod", 114, "cBaseProduct"},
    {112, "cDrivePod", 114, "cBaseProduct"},
    {113, "cShieldPod", 114, "cBaseProduct"},
    {114, "cSurfacePod", 110, "cBaseProduct"},
    {115, "cWeaponPod", 114, "cBaseProduct"},
    {116, "cECMPod", 110, "cBaseProduct"},
    {117, "cSatelliteControllerPod", 114, "cBaseProduct"},
    {118, "cEMPPod", 110, "cBaseProduct"},
    {120, "cInventionPod", 255, "cBaseProduct"},
    {131, "cAIEmpire", 255, "cBaseProduct"},
    {132, "cAIFleet", 255, "cBaseProduct"},
    {133, "cAIGroup", 255, "cBaseProduct"},
    {134, "cAIPlanet", 255, "cBaseProduct"},
    {140, "cWorld", 255, "cBaseProduct"},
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

/// Saves a fresh product and loads it into another, whose declared members must then save the same bytes.
void ExpectRoundTrip(int classID)
{
    cFactory& factory = cFactory::Get();
    const sSaved original = Save(*factory.NewProduct(classID));
    std::vector<CString> names(original.m_Names.begin(), original.m_Names.end());
    std::ranges::sort(names);
    EXPECT_EQ(std::ranges::adjacent_find(names), names.end()) << "a member name is used twice";

    tProductPtr<> copy = factory.NewProduct(classID);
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

/// Some classes read the game's tables when they are made, and a planet loads its plain model: the starter
/// content's, which the program directory of a test lacks.
void CopyContent()
{
    namespace fs = std::filesystem;
    for (const char* folder : {"game_inf", "inf"})
        fs::copy(Testing::DistDirectory() / folder, folder, fs::copy_options::recursive);
    for (const char* folder : {"gfx/spaceentity/planet", "shaders/materials"})
    {
        fs::create_directories(folder);
        for (const fs::directory_entry& entry : fs::directory_iterator(Testing::DistDirectory() / folder))
            fs::copy_file(entry.path(), fs::path(folder) / entry.path().filename(), fs::copy_options::skip_existing);
    }
    fs::create_directories("gfx/textures");
    for (const char* texture :
         {"planet_norm.dds", "planet_norm_air.dds", "planet_haze.dds", "planet_limb.dds", "planet_dark.dds"})
        fs::copy_file(Testing::DistDirectory() / "gfx/textures" / texture, fs::path("gfx/textures") / texture);
}
} // namespace

TEST(ProductClasses, EveryClassIsRegisteredWithItsParentAndDefinitionAndKeepsItsMembers)
{
    cNullGraphics graphics;
    CopyContent();
    RegisterGameProductClasses();
    cFactory& factory = cFactory::Get();
    for (const sClassRow& row : CLASSES)
    {
        SCOPED_TRACE(row.m_Name);
        ASSERT_TRUE(factory.HasCreators(row.m_ID));
        ExpectParent(row);
        EXPECT_EQ(Demangled(typeid(*factory.NewBase(row.m_ID))), CString(row.m_Definition));
        if (!row.m_WorksUnbound)
            continue;
        tProductPtr<> product = factory.NewProduct(row.m_ID);
        EXPECT_EQ(Demangled(typeid(*product)), CString(row.m_Name));
        EXPECT_EQ(product->GetClassID(), row.m_ID);
        ExpectRoundTrip(row.m_ID);
    }
}
