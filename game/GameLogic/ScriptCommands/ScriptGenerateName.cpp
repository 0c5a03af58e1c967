#include "game/GameLogic/ScriptCommands/ScriptGenerateName.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/NameGenerator.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/GameLogic/LanguageServer.h"

namespace
{
constexpr int MAX_ATTEMPTS = 50;

enum eUniqueAmong : int
{
    UNIQUE_AMONG_HEROES = 1,
    UNIQUE_AMONG_GROUPS = 2,
    UNIQUE_AMONG_EMPIRES = 3,
};

template <class T> bool IsBorneByLiving(const CString& name)
{
    for (const T& product : AllProducts<T>())
        if (product.IsAlive() && product.GetName() == name)
            return true;
    return false;
}

bool IsInUse(const CString& name, int kind)
{
    switch (kind)
    {
    case UNIQUE_AMONG_HEROES:
        return IsBorneByLiving<cHero>(name);
    case UNIQUE_AMONG_GROUPS:
        return IsBorneByLiving<cGroup>(name);
    case UNIQUE_AMONG_EMPIRES:
        return IsBorneByLiving<cEmpire>(name);
    default:
        return false;
    }
}
} // namespace

CString NameAnswers::GenerateName(const CString& type, int kind)
{
    CString name;
    bool unique = false;
    // Display names are compared, which a language may spell alike or apart: one language for a network game.
    for (int attempt = 0; !unique && attempt < MAX_ATTEMPTS; ++attempt)
    {
        name = cLanguageServer::Get().Translate(cNameGenerator::Get().GenerateName(type.View()).View());
        unique = !IsInUse(name, kind);
    }
    return name;
}
