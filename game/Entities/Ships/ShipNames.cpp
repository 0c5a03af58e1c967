#include "game/Entities/Ships/ShipNames.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/NameGenerator.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Race.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Special/Spy.h"
#include "game/Entities/Special/Trader.h"

namespace
{
constexpr int MAX_ATTEMPTS = 10;

/// Empty for a ship that no list names.
const char* ChooseNameType(const cOwnedEntity& owned, const cShip& ship)
{
    const cEmpire* owner = owned.GetOwner();
    const cRace* race = owner ? owner->GetRace() : nullptr;
    if (race)
    {
        // The race's name, or its identifier where the race list gives it none, as no shipped race sets a name.
        const CString raceName = CString(race->GetName().IsEmpty() ? race->GetStringID() : race->GetName()).MakeLower();
        if (raceName == "quellan")
            return "QuellanShipNames";
        if (raceName == "morvith")
            return "MorvithShipNames";
    }
    if (KindCast<cSpy>(&ship))
        return "Spyshipname";
    if (ship.IsMilitaryBase())
        return "Militarybasename";
    if (ship.IsMineBase())
        return "Miningbase";
    if (ship.CanAttack())
    {
        static constexpr const char* byClass[] = {"Fightername", "Corvettename", "Cruisername", "Battleshipname"};
        const int classSize = ship.GetClassSize();
        return classSize >= 1 && classSize <= 4 ? byClass[classSize - 1] : "";
    }
    if (KindCast<cTrader>(&ship))
        return "Merchantname";
    if (ship.CanColonize() || ship.IsPopulationTransporter())
        return "ColPop";
    return "Othershipname";
}

bool IsNameTaken(const CString& name)
{
    for (const cGroup& group : AllProducts<cGroup>())
        if (group.IsAlive() && group.m_Name == name)
            return true;
    return false;
}
} // namespace

CString GenerateShipName(const CString& start, const cOwnedEntity& owned, const cShip& ship)
{
    const char* type = ChooseNameType(owned, ship);
    CString candidate = start;
    if (*type == '\0')
        return candidate;
    for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt)
    {
        candidate = cNameGenerator::Get().GenerateName(type);
        if (!IsNameTaken(candidate))
            break;
    }
    return candidate;
}
