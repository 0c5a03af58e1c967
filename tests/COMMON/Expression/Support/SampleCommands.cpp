#include "tests/COMMON/Expression/Support/SampleCommands.h"

#include "COMMON/Datatypes/FloatToInt.h"

#include <functional>

namespace
{
using cArguments = std::span<const cScriptValue>;
using cAction = std::function<void(cArguments, cScriptValue&)>;

class cSampleCommand : public cBaseScriptFunction
{
public:
    cSampleCommand(cScriptEvaluator& evaluator, const char* name, std::vector<eScriptType> signature, cAction action)
        : cBaseScriptFunction(evaluator, name, std::move(signature)), m_Action(std::move(action))
    {
    }

    bool smtEvalFunc(cArguments arguments, cScriptValue& result) override
    {
        m_Action(arguments, result);
        return true;
    }

private:
    cAction m_Action;
};
} // namespace

cSampleCommands::cSampleCommands()
{
    using enum eScriptType;
    const auto add = [this](const char* name, std::vector<eScriptType> signature, cAction action) {
        m_Commands.Add(name, std::make_unique<cSampleCommand>(m_Evaluator, name, signature, action));
    };
    add("SUM", {Number, Number, Number}, [](cArguments in, auto& out) { out = in[0].GetNumber() + in[1].GetNumber(); });
    add("STR", {String, Number}, [](cArguments in, auto& out) { out = in[0]; });
    add("TWICE", {Vector, Vector}, [](cArguments in, auto& out) { out.SetVector(in[0].GetVector() * 2.f); });
    add("FLAG", {Bool, Bool}, [](cArguments in, auto& out) { out = in[0].GetString() == "1.000000"; });
    add("UNIT", {Entity, Number},
        [](cArguments in, auto& out) { out.SetEntity({FloatToInt<uint32_t>(in[0].GetNumber())}); });
    add("COUNT", {Number}, [this](cArguments, auto& out) { out = static_cast<float>(++m_Count); });
    add("EVAL", {Number, String},
        [this](cArguments in, auto& out) { out = m_Evaluator.EvalNumber(in[0].GetString()); });
    add("RUN", {None, String}, [this](cArguments in, auto&) { m_Evaluator.Exec(in[0].GetString()); });
    add("BROKEN", {Bool}, [](cArguments, auto& out) { out = 1.f; });
    add("WIDE", std::vector(28, Number), [](cArguments in, auto& out) { out = in.back(); });
}
