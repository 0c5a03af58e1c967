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

bool cScriptGetAccessibleInvention::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    result = CString();
    const CString& receiverName = arguments[0].GetString();
    const CString& holderName = arguments[1].GetString();
    const cEmpire* receiver = FindEmpire(receiverName);
    const cEmpire* holder = FindEmpire(holderName);
    if (!receiver || !holder)
    {
        LogEntityNotFound(receiver ? holderName : receiverName, "Script/ScriptGetAccessibleInvention");
        return true;
    }
    for (const cInvention& invention : AllProducts<cInvention>())
        if (invention.GetOwner() == holder && invention.m_State == INVENTION_RESEARCHED &&
            !IsResearchedBy(*receiver, invention.GetStringID()))
        {
            result = invention.GetStringID();
            break;
        }
    return true;
}

bool cScriptGetInventionPercentage::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    result = 0.0F;
    const CString& empireName = arguments[0].GetString();
    const cEmpire* empire = FindEmpire(empireName);
    if (!empire)
    {
        LogEntityNotFound(empireName, "Script/ScriptGetInventionPercentage");
        return true;
    }
    const cInvention* invention = FindInvention(*empire, arguments[1].GetString());
    if (!invention)
        return true;
    const float full = invention->GetFullResearchTime();
    if (full != 0)
        result =
            static_cast<float>(FloatToInt(FULL_PERCENT - invention->GetRemainingResearchTime() / full * FULL_PERCENT));
    return true;
}

bool cScriptGetInventionRPCost::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    result = 0.0F;
    const CString& empireName = arguments[0].GetString();
    const CString& identifier = arguments[1].GetString();
    const cEmpire* empire = FindEmpire(empireName);
    const cInvention* invention = empire ? FindInvention(*empire, identifier) : nullptr;
    if (!invention)
        LogEntityNotFound(empire ? identifier : empireName, "Script/ScriptGetInventionRPCost");
    else
        result = static_cast<float>(invention->GetResearchPrice());
    return true;
}

bool cScriptGetInventionStatus::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    result = 0.0F;
    const CString& empireName = arguments[0].GetString();
    const CString& identifier = arguments[1].GetString();
    const cEmpire* empire = FindEmpire(empireName);
    if (!empire)
    {
        ScriptLog.Write("Empire Not Found: \"%s\" %s", empireName, "Script/ScriptGetInventionStatus");
        return true;
    }
    if (const cInvention* invention = FindInvention(*empire, identifier))
        result = static_cast<float>(invention->m_State);
    else
        ScriptLog.Write("Invention Not Found: \"%s\" %s", identifier, "Script/ScriptGetInventionStatus");
    return true;
}

bool cScriptGetResearchingInvention::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    result = CString();
    const cEmpire* empire = FindEmpire(arguments[0].GetString());
    const cResearch* research = empire ? empire->GetResearch() : nullptr;
    const cInvention* current = research ? research->m_CurrentInvention : nullptr;
    if (current && current->m_State == INVENTION_UNDER_RESEARCH)
        result = current->GetStringID();
    return true;
}
