#include "COMMON/Expression/BaseScriptFunction.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Expression/ScriptEvaluator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
/// Evaluates an expression by the type of the local that it is called with.
struct cEvaluateInto
{
    cScriptEvaluator& m_Evaluator;
    std::string_view m_Text;

    void operator()(float* local) const { *local = CommandNumber(m_Evaluator.EvalNumber(m_Text)); }
    void operator()(int* local) const { *local = FloatToInt(m_Evaluator.EvalNumber(m_Text)); }
    void operator()(CString* local) const { *local = m_Evaluator.EvalString(m_Text); }
    void operator()(bool* local) const { *local = m_Evaluator.EvalBool(m_Text); }
    void operator()(tVec3<float>* local) const { *local = CommandVector(m_Evaluator.EvalVector(m_Text)); }
};
} // namespace

float CommandNumber(float value)
{
    constexpr auto LOWEST = static_cast<float>(std::numeric_limits<int32_t>::min());
    constexpr auto HIGHEST = static_cast<float>(std::numeric_limits<int32_t>::max());
    return std::isnan(value) ? 0.0F : std::clamp(value, LOWEST, HIGHEST);
}

tVec3<float> CommandVector(const tVec3<float>& value)
{
    return {CommandNumber(value.x), CommandNumber(value.y), CommandNumber(value.z)};
}

void cScriptParameters::Note(int index) const
{
    const auto at = static_cast<size_t>(index);
    if (at >= m_Looked.size())
        m_Looked.resize(static_cast<size_t>(GetCount()));
    if (at < m_Looked.size())
        m_Looked[at] = true;
}

std::vector<int> cScriptParameters::GetUnreadNames() const
{
    std::vector<int> unread;
    for (size_t name = 0; name + 1 < m_Looked.size(); name += 2)
    {
        if (m_Looked[name] && !m_Looked[name + 1])
            unread.push_back(static_cast<int>(name));
    }
    return unread;
}

cBaseScriptFunction::cBaseScriptFunction(cScriptEvaluator& evaluator, CString name, std::vector<eScriptType> signature)
    : m_Evaluator(evaluator), m_Name(std::move(name.MakeUpper())), m_Signature(std::move(signature))
{
}

bool cBaseScriptFunction::smtEvalFunc(std::span<const cScriptValue>, cScriptValue&)
{
    return true;
}

void cBaseScriptFunction::Execute(const cScriptParameters&) {}

void cBaseScriptFunction::ReadParameters(const cScriptParameters& parameters,
                                         std::initializer_list<cParameterSlot> slots) const
{
    for (int index = 0; index + 1 < parameters.GetCount(); index += 2)
    {
        for (const cParameterSlot& slot : slots)
        {
            if (StringEqualsNoCase(parameters[index], slot.m_Name))
                std::visit(cEvaluateInto{m_Evaluator, parameters[index + 1]}, slot.m_Local);
        }
    }
}
