#include "game/GameLogic/ScriptCommands/ScriptLoseAndLog.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Planet.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"
#include "game/GameLogic/World.h"

#include <optional>

namespace
{
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr std::string_view MARKER = "%s";

void EndLevel(const CString& message)
{
    if (cWorld* world = cWorld::GetIfExists())
    {
        world->m_FirstWinLoose = true;
        world->OnLose(message);
    }
}

/// The empire keeps itself, and its objects that are not active; what is active of it goes.
void RemoveForces(cEmpire& empire)
{
    for (cShip* ship : AllProducts<cShip>().Collect())
        if (ship->GetOwner() == &empire && ship->IsAlive())
            ship->DeleteSelf();
    for (cPlanet* planet : AllProducts<cPlanet>().Collect())
        if (planet->GetOwner() == &empire && planet->IsAlive())
            planet->SetOwner(cEmpire::GetOwnerlessEmpire());
}

/// The text with its first marker replaced, by a plain replace: the script's texts are never formats.
CString FillMarker(const CString& text, const CString& value)
{
    std::string filled = text.Str();
    if (const size_t marker = filled.find(MARKER); marker != std::string::npos)
        filled.replace(marker, MARKER.size(), value.Str());
    return CString(filled);
}

void Show(const CString& text)
{
    ScriptRunLog.Write("%s", text);
    GameUI().AddSystemMessage(text, WHITE, {});
}
} // namespace

bool cScriptLose::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue&)
{
    EndLevel(arguments[0].GetString());
    return true;
}

void cScriptLose::Execute(const cScriptParameters& parameters)
{
    CString message;
    CString empireName;
    ReadParameters(parameters, {{"message", message}, {"empireid", empireName}});
    if (message.IsEmpty())
        message = DEFAULT_MESSAGE;
    if (empireName.IsEmpty())
    {
        for (cEmpire& empire : AllProducts<cEmpire>())
            empire.GetStatistics().m_Winner = false;
        EndLevel(message);
        return;
    }
    cEmpire* empire = FindNamed<cEmpire>(empireName);
    if (!empire)
        return;
    RemoveForces(*empire);
    const cWorld* world = cWorld::GetIfExists();
    if (world && world->GetOwnEmpire() == empire)
        EndLevel(message);
    empire->GetStatistics().m_Winner = false;
}

bool cScriptLog::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    result = false;
    Show(FillMarker(arguments[0].GetString(), arguments[1].GetString()));
    return true;
}

void cScriptLog::Execute(const cScriptParameters& parameters)
{
    CString text;
    std::optional<CString> value;
    for (int index = 0; index + 1 < parameters.GetCount(); index += 2)
    {
        const CString& name = parameters[index];
        if (StringEqualsNoCase(name, "messageid"))
            text = GetEvaluator().EvalString(parameters[index + 1].View());
        else if (StringEqualsNoCase(name, "param0"))
            value = GetEvaluator().EvalString(parameters[index + 1].View());
    }
    ScriptRunLog.Write("Debug message jon");
    Show(value ? FillMarker(text, *value) : text);
}
