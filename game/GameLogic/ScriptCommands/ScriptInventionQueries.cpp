#include "game/GameLogic/ScriptCommands/ScriptInventionQueries.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/EntityAssistantClasses/Research.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"

namespace
{
constexpr float FULL_PERCENT = 100;

cEmpire* FindEmpire(const CString& name)
{
    return FindNamed<cEmpire>(name);
}

/// The empire's own live invention of that identifier.
cInvention* FindInvention(const cEmpire& empire, const CString& identifier)
{
    for (cInvention& invention : ProductsNamed<cInvention>(identifier))
        if (invention.IsAlive() && invention.GetOwner() == &empire)
            return &invention;
    return nullptr;
}

bool IsResearchedBy(const cEmpire& empire, const CString& identifier)
{
    const cInvention* own = FindInvention(empire, identifier);
    return own && own->m_State == INVENTION_RESEARCHED;
}
} // namespace

CString InventionAnswers::Accessible(const CString& receiverName, const CString& holderName)
{
    const cEmpire* receiver = FindEmpire(receiverName);
    const cEmpire* holder = FindEmpire(holderName);
    if (!receiver || !holder)
    {
        LogEntityNotFound(receiver ? holderName : receiverName, "Script/ScriptGetAccessibleInvention");
        return {};
    }
    for (const cInvention& invention : AllProducts<cInvention>())
        if (invention.GetOwner() == holder && invention.m_State == INVENTION_RESEARCHED &&
            !IsResearchedBy(*receiver, invention.GetStringID()))
            return invention.GetStringID();
    return {};
}

float InventionAnswers::Percentage(const CString& empireName, const CString& identifier)
{
    const cEmpire* empire = FindEmpire(empireName);
    if (!empire)
    {
        LogEntityNotFound(empireName, "Script/ScriptGetInventionPercentage");
        return 0;
    }
    const cInvention* invention = FindInvention(*empire, identifier);
    if (!invention)
        return 0;
    const float full = invention->GetFullResearchTime();
    if (full == 0)
        return 0;
    return static_cast<float>(FloatToInt(FULL_PERCENT - invention->GetRemainingResearchTime() / full * FULL_PERCENT));
}

float InventionAnswers::ResearchPointCost(const CString& empireName, const CString& identifier)
{
    const cEmpire* empire = FindEmpire(empireName);
    const cInvention* invention = empire ? FindInvention(*empire, identifier) : nullptr;
    if (!invention)
    {
        LogEntityNotFound(empire ? identifier : empireName, "Script/ScriptGetInventionRPCost");
        return 0;
    }
    return static_cast<float>(invention->GetResearchPrice());
}

float InventionAnswers::Status(const CString& empireName, const CString& identifier)
{
    const cEmpire* empire = FindEmpire(empireName);
    if (!empire)
    {
        ScriptLog.Write("Empire Not Found: \"%s\" %s", empireName, "Script/ScriptGetInventionStatus");
        return 0;
    }
    if (const cInvention* invention = FindInvention(*empire, identifier))
        return static_cast<float>(invention->m_State);
    ScriptLog.Write("Invention Not Found: \"%s\" %s", identifier, "Script/ScriptGetInventionStatus");
    return 0;
}

CString InventionAnswers::Researching(const CString& empireName)
{
    const cEmpire* empire = FindEmpire(empireName);
    const cResearch* research = empire ? empire->GetResearch() : nullptr;
    const cInvention* current = research ? research->m_CurrentInvention : nullptr;
    if (current && current->m_State == INVENTION_UNDER_RESEARCH)
        return current->GetStringID();
    return {};
}
