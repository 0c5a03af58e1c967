#pragma once

#include "COMMON/Expression/ScriptBudget.h"
#include "COMMON/Expression/ScriptLexer.h"

#include <vector>

/// An expression cut into tokens once, to be evaluated many times. It remembers the commands that it calls, so it
/// belongs to one evaluator.
class cCompiledExpression
{
public:
    /// The list ends with `atError` where the text has a lexical error: by default silently, as if the text ended.
    /// Throws cScriptLimitError if the tokens do not fit the budget.
    cCompiledExpression(std::string_view text, cScriptBudget& budget, eToken atError = eToken::End);

    /// The last is End or Error.
    std::span<cScriptToken> GetTokens() { return m_Tokens; }

private:
    cScriptQuota::cShare m_Memory;
    std::vector<cScriptToken> m_Tokens;
};
