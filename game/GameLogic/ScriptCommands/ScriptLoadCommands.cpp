#include "game/GameLogic/ScriptCommands/ScriptLoadCommands.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Expression/ScriptEvaluator.h"
#include "COMMON/System/Logs.h"
#include "game/GameLogic/GameDataHolder.h"

#include <algorithm>
#include <optional>

namespace
{
/// A saved value as the assignment of its "%f" or stored text would have made it, and that assignment's text.
struct cRestored
{
    cScriptValue m_Value;
    CString m_Assignment;
};

bool IsNameCharacter(char character)
{
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           (character >= '0' && character <= '9');
}

/// A kind sign, then one or more letters and digits, as the expression language reads a variable.
bool IsVariableName(std::string_view name)
{
    return name.size() > 1 && std::string_view("%$!^").find(name.front()) != std::string_view::npos &&
           std::ranges::all_of(name.substr(1), IsNameCharacter);
}

tVec3<float> VectorOfText(std::string_view text)
{
    if (text.starts_with('['))
        text.remove_prefix(1);
    return cScriptValue(CString(text)).GetVector();
}

/// By the kind sign of the name; a text is set as it was stored, and never read as an expression.
std::optional<cRestored> Restore(const CString& name, const cScriptValue& saved)
{
    if (!IsVariableName(name.View()))
        return std::nullopt;
    const CString& text = saved.GetString();
    switch (name[0])
    {
    case '%':
        return cRestored{cScriptValue(StringToFloat(text)), CStringFormat("%s = %s", name, text)};
    case '$':
        return cRestored{cScriptValue(text), CStringFormat("%s = \"%s\"", name, text)};
    case '!':
        return cRestored{cScriptValue(VectorOfText(text.View())), CStringFormat("%s = %s", name, text)};
    default:
        return cRestored{cScriptValue(saved.GetBool()),
                         CStringFormat(saved.GetBool() ? "%s = true" : "%s = false", name)};
    }
}

/// The assignment's text, once the variable has its value; empty when nothing was saved under the name.
std::optional<CString> LoadVariable(cScriptEvaluator& evaluator, const CString& requested)
{
    std::string_view trimmed = requested.View();
    trimmed.remove_prefix(std::min(trimmed.find_first_not_of(" \t\r\n"), trimmed.size()));
    const CString name = StringToLower(trimmed);
    const std::vector<cGameDataHolder::cScriptVariable>& saved = cGameDataHolder::Get().m_SavedVariables;
    const auto record = std::ranges::find(saved, name, &cGameDataHolder::cScriptVariable::m_Name);
    if (record == saved.end())
        return std::nullopt;
    const std::optional<cRestored> restored = Restore(name, record->m_Value);
    if (!restored)
        return CString();
    evaluator.GetVariables().Set(name.View(), restored->m_Value);
    return restored->m_Assignment;
}
} // namespace

bool cScriptLoadVariable::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue&)
{
    LoadVariable(GetEvaluator(), arguments[0].GetString());
    return true;
}

void cScriptLoadVariable::Execute(const cScriptParameters& parameters)
{
    CString name;
    ReadParameters(parameters, {{"variable", name}});
    if (const std::optional<CString> assignment = LoadVariable(GetEvaluator(), name))
        ScriptRunLog.Write("LoadVariable: %s", *assignment);
}

bool cScriptLoadSystem::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue&)
{
    cGameDataHolder::Get().LoadSystemFromSlot(FloatToInt(arguments[1].GetNumber()), arguments[0].GetString(), true);
    return true;
}

void cScriptLoadSystem::Execute(const cScriptParameters& parameters)
{
    CString system;
    int slot = 0;
    ReadParameters(parameters, {{"systemname", system}, {"slotnumber", slot}});
    ScriptRunLog.Write("Loading Slot: %i %s", slot, system);
    cGameDataHolder::Get().LoadSystemFromSlot(slot, system, true);
}
