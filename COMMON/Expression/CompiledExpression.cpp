#include "COMMON/Expression/CompiledExpression.h"

namespace
{
constexpr size_t BYTES_PER_TOKEN = 96;
} // namespace

cCompiledExpression::cCompiledExpression(std::string_view text, cScriptBudget& budget, eToken atError)
    : m_Memory(budget.m_Memory, text.size())
{
    budget.SpendOnBytes(text.size());
    cScriptLexer lexer(text);
    do
    {
        m_Memory.Resize(m_Memory.GetAmount() + BYTES_PER_TOKEN);
        m_Tokens.push_back(lexer.Next());
    } while (m_Tokens.back().m_Kind != eToken::End && m_Tokens.back().m_Kind != eToken::Error);

    if (m_Tokens.back().m_Kind == eToken::Error)
        m_Tokens.back().m_Kind = atError;
    budget.Spend(m_Tokens.size());
}
