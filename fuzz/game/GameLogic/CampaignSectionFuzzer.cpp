#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Bytes.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/Logs.h"
#include "fuzz/Support/Fuzzer.h"
#include "game/GameLogic/Campaign/GroupHolder.h"
#include "game/GameLogic/Campaign/HeroHolder.h"
#include "game/GameLogic/Campaign/InventionHolder.h"
#include "game/GameLogic/Campaign/MineableAsteroidHolder.h"
#include "game/GameLogic/Campaign/PlanetHolder.h"
#include "game/GameLogic/Campaign/SystemSlot.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/ProductClasses.h"

#include <cstring>

// An input is the save version of its writer, four bytes, then the campaign section as a save holds it.

namespace
{
constexpr int LATEST_VERSION = 52;

std::string Seed(int version, const cGameDataHolder& holder)
{
    cByteWriter writer;
    writer.Write<int32_t>(version);
    holder.Save(writer);
    return std::string(AsText(writer.GetBytes()));
}
} // namespace

std::vector<std::string> MakeSeeds()
{
    RegisterGameProductClasses();
    cGameDataHolder holder;
    std::vector<std::string> seeds = {Seed(LATEST_VERSION, holder)};
    holder.m_LevelName = "First";
    auto group = std::make_unique<cGameDataHolder::cGroupHolder>();
    group->m_StringID = "vanguard";
    group->m_ShipCount = 3;
    holder.m_CarriedGroups.push_back(std::move(group));
    holder.m_CarriedHeroes.push_back(std::make_unique<cGameDataHolder::cHeroHolder>());
    holder.m_CarriedInventions.push_back(std::make_unique<cGameDataHolder::cInventionHolder>());
    cGameDataHolder::cScriptVariable variable;
    variable.m_Name = "seen";
    variable.m_Value = cScriptValue("yes");
    holder.AddSavedVariable(variable);
    cGameDataHolder::cSystemSlot& slot = holder.TakeSlot(2);
    slot.m_Planets.push_back(std::make_unique<cGameDataHolder::cPlanetHolder>());
    slot.m_Planets.back()->m_Buildings = {"dock"};
    slot.m_Asteroids.push_back(std::make_unique<cGameDataHolder::cMineableAsteroidHolder>());
    slot.m_Groups.push_back(std::make_unique<cGameDataHolder::cGroupHolder>());
    for (const int version : {9, 25, LATEST_VERSION})
        seeds.push_back(Seed(version, holder));
    return seeds;
}

void Fuzz(std::string_view input)
{
    WarningLog.SetEnabled(false);
    RegisterGameProductClasses();
    if (input.size() < sizeof(int32_t))
        return;
    int32_t version = 0;
    std::memcpy(&version, input.data(), sizeof(version));
    cByteReader reader(input.substr(sizeof(version)), "input");
    cGameDataHolder holder;
    holder.Load(reader, version);
}
