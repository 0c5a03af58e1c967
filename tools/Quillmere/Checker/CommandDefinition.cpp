#include "tools/Quillmere/Checker/CommandDefinition.h"

#include "COMMON/Expression/ParameterFindings.h"
#include "tools/Quillmere/Checker/CommandRegistry.h"

namespace
{
std::vector<eScriptType> MakeSignature(const cCommandRow& row)
{
    std::vector<eScriptType> signature{row.m_Result};
    for (const eOperand argument : row.m_Arguments)
        signature.push_back(GetOperandType(argument));
    return signature;
}

cScriptValue MakePlaceholder(eScriptType type)
{
    switch (type)
    {
    case eScriptType::Number:
        return cScriptValue(0.f);
    case eScriptType::String:
        return cScriptValue("");
    case eScriptType::Bool:
        return cScriptValue(false);
    case eScriptType::Vector:
        return cScriptValue(tVec3<float>(0, 0, 0));
    default:
        return {};
    }
}
} // namespace

cCommandDefinition::cCommandDefinition(cCommandRegistry& registry, const cCommandRow& row)
    : cBaseScriptFunction(registry.GetEvaluator(), row.m_Name, MakeSignature(row)), m_Registry(registry), m_Row(row)
{
}

bool cCommandDefinition::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    for (size_t index = 0; index < arguments.size(); ++index)
    {
        const eOperand operand = m_Row.m_Arguments[index];
        const CString& name = arguments[index].GetString();
        if (operand == eOperand::Id || (operand == eOperand::IdIfAny && !name.IsEmpty()))
            m_Registry.RequireDeclared(name);
    }
    result = m_Row.m_Action ? m_Row.m_Action(m_Registry, arguments) : MakePlaceholder(m_Row.m_Result);
    return true;
}

void cCommandDefinition::Execute(const cScriptParameters& parameters)
{
    const std::vector<cParameterRow>& known = m_Row.m_Parameters;
    std::vector<cScriptValue> values(known.size());
    std::vector<int> unknown;
    for (int index = 0; index + 1 < parameters.GetCount(); index += 2)
    {
        const CString name = StringToLower(parameters[index]);
        const auto parameter = std::ranges::find(known, name.View(), &cParameterRow::m_Name);
        if (parameter == known.end())
        {
            unknown.push_back(index);
            continue;
        }
        cScriptValue& value = values[parameter - known.begin()];
        value = Evaluate(parameter->m_Operand, parameters[index + 1]);
        CheckInPlace(parameter->m_Operand, value.GetString());
    }

    CheckAfterWalk(values);
    if (m_Row.m_Action && m_Row.m_Result == eScriptType::None)
        m_Row.m_Action(m_Registry, values);
    TellOfParameters(parameters, unknown);
}

/// As the game does: a command that reads its parameters names those that it does not take.
void cCommandDefinition::TellOfParameters(const cScriptParameters& parameters, std::span<const int> unknown) const
{
    if (const std::optional<CString> missing = ParameterFindings::TellMissingParameter(GetName(), parameters))
        m_Registry.AddNotice(*missing);
    if (!unknown.empty() && !m_Row.m_Parameters.empty())
        m_Registry.AddNotice(ParameterFindings::NoSuchParameters(GetName(), parameters, unknown));
}

cScriptValue cCommandDefinition::Evaluate(eOperand operand, const CString& text) const
{
    cScriptEvaluator& evaluator = GetEvaluator();
    switch (operand)
    {
    case eOperand::Number:
        return cScriptValue(evaluator.EvalNumber(text));
    case eOperand::Bool:
        return cScriptValue(evaluator.EvalBool(text));
    case eOperand::Vector:
        return cScriptValue(evaluator.EvalVector(text));
    case eOperand::TimerName:
        return cScriptValue(StringToLower(evaluator.EvalString(text)));
    case eOperand::Verbatim:
        return cScriptValue(text);
    default:
        return cScriptValue(evaluator.EvalString(text));
    }
}

void cCommandDefinition::CheckInPlace(eOperand operand, const CString& name) const
{
    if (operand == eOperand::NewId)
        m_Registry.Declare(name);
    else if (operand == eOperand::OptionalId || (operand == eOperand::MessageId && !name.IsEmpty()))
        m_Registry.RequireDeclared(name);
}

void cCommandDefinition::CheckAfterWalk(std::span<const cScriptValue> values) const
{
    for (const eOperand operand : {eOperand::FirstId, eOperand::Id, eOperand::IdIfAny})
    {
        for (size_t index = 0; index < values.size(); ++index)
        {
            const CString& name = values[index].GetString();
            if (m_Row.m_Parameters[index].m_Operand == operand && !(operand == eOperand::IdIfAny && name.IsEmpty()))
                m_Registry.RequireDeclared(name);
        }
    }
}
