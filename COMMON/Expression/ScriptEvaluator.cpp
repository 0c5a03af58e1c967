#include "COMMON/Expression/ScriptEvaluator.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Expression/CompiledExpression.h"
#include "COMMON/Expression/ScriptParser.h"

namespace
{
template <class Result>
Result Evaluate(cScriptEvaluator& evaluator, cCompiledExpression& expression, std::string_view shownText,
                Result (cScriptParser::*parse)())
{
    cScriptParser parser(evaluator, expression.GetTokens(), shownText);
    Result result = (parser.*parse)();
    parser.ExpectEnd();
    return result;
}

template <class Result>
Result Evaluate(cScriptEvaluator& evaluator, std::string_view text, Result (cScriptParser::*parse)())
{
    // The text may be a variable's, and the evaluation may assign to that.
    const CString shownText = text.substr(0, cScriptParser::MAX_MESSAGE_LENGTH);
    cCompiledExpression expression(text, evaluator.GetBudget(), eToken::Error);
    return Evaluate(evaluator, expression, shownText, parse);
}
} // namespace

cScriptEvaluator::cScriptEvaluator(cCommandFinder& commands, std::shared_ptr<cScriptBudget> budget)
    : m_Commands(commands), m_Budget(std::move(budget)), m_Variables(*m_Budget)
{
}

void cScriptEvaluator::Notice(const CString& notice, bool isWritten) const
{
    if (m_NoticeHandler)
        m_NoticeHandler(notice, isWritten);
}

float cScriptEvaluator::EvalNumber(std::string_view text)
{
    return Evaluate(*this, text, &cScriptParser::ParseNumber);
}

CString cScriptEvaluator::EvalString(std::string_view text)
{
    return Evaluate(*this, text, &cScriptParser::ParseString);
}

tVec3<float> cScriptEvaluator::EvalVector(std::string_view text)
{
    return Evaluate(*this, text, &cScriptParser::ParseVector);
}

bool cScriptEvaluator::EvalBool(std::string_view text)
{
    return Evaluate(*this, text, &cScriptParser::ParseBool);
}

bool cScriptEvaluator::EvalBoolTokens(cCompiledExpression& expression)
{
    return Evaluate(*this, expression, "???", &cScriptParser::ParseBool);
}

void cScriptEvaluator::Exec(std::string_view text)
{
    Evaluate(*this, text, &cScriptParser::ParseStatement);
}

std::vector<CString> cScriptEvaluator::DumpVariables() const
{
    std::vector<CString> lines;
    for (const auto& [name, value] : m_Variables)
    {
        CString text = value.GetString();
        if (value.GetType() == eValueKind::Bool)
            text.MakeUpper();
        else if (value.GetType() == eValueKind::Vector)
            text = cScriptValue(value.GetVector()).GetString();
        lines.push_back(CStringFormat("%-30s = %s", name, text));
    }
    return lines;
}

void cScriptEvaluator::SaveVariables(cByteWriter& writer) const
{
    writer.Write<int32_t>(m_Variables.GetCount());
    for (const auto& [name, value] : m_Variables)
    {
        writer.WriteZString(name);
        value.Write(writer);
    }
}

void cScriptEvaluator::LoadVariables(cByteReader& reader)
{
    constexpr size_t SMALLEST_VARIABLE = 1 + sizeof(eValueKind);

    m_Variables.Clear();
    for (uint32_t left = reader.ReadCount(SMALLEST_VARIABLE); left > 0; --left)
    {
        const CString name = reader.ReadZString();
        if (name.View().size() > cScriptLexer::MAX_TOKEN_LENGTH)
            reader.Fail("The name of a script variable is too long");
        m_Variables.Set(name, cScriptValue::Read(reader));
    }
}
