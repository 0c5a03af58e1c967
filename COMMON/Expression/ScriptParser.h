#pragma once

#include "COMMON/Expression/ScriptEvaluator.h"
#include "COMMON/Expression/ScriptLexer.h"

#include <optional>

/// One evaluation of an expression: a recursive descent that computes as it reads. For cScriptEvaluator.
///
/// Every comparison is found by failing and backing up, so a syntax error does not throw. It is noted, and from then
/// on the current token is Error, which ends every rule without further effect. ExpectEnd throws it.
class cScriptParser
{
public:
    static constexpr size_t MAX_MESSAGE_LENGTH = 1023;

    cScriptParser(cScriptEvaluator& evaluator, std::span<cScriptToken> tokens, std::string_view shownText);

    /// Returns what was assigned, or what the command left as its result.
    cScriptValue ParseStatement();
    float ParseNumber();
    CString ParseString();
    tVec3<float> ParseVector();
    bool ParseBool();

    void ExpectEnd();

private:
    /// The ways of reading a bool primary after the first. Each is tried at most once at a position.
    enum eRetry : uint8_t
    {
        RETRY_NUMBERS = 0x1,
        RETRY_STRINGS = 0x2,
        RETRY_BOOLS = 0x4,
        RETRY_VECTORS = 0x8
    };

    // A rest function reads what follows the first operand of its rule: the operators and their operands.
    float NumberRest();
    float ParseTerm();
    float TermRest();
    float ParseTermOperand();
    void TellDivisionByZero(size_t start) const;
    float ParseFactor();
    float ParseNumberOperand();
    /// Appends to the text.
    void StringRest(CString& text);
    void AppendStringTerm(CString& text);
    CString ParseStringTerm();
    tVec3<float> VectorRest();
    tVec3<float> ParseScaledVector();
    tVec3<float> ParseVectorTerm();
    cEntityRef ParseEntity();
    bool OrRest();
    bool ParseAnd();
    bool AndRest();
    bool ParseBoolPrimary();
    bool ParseBoolOperand();
    bool ParseComparison(size_t start);
    bool CompareNumbers();
    cScriptValue ParseValue(eScriptType type);
    cScriptValue ParseVariableOrCall(eToken nameKind, eScriptType type);
    cScriptValue ParseCall(eScriptType resultType);
    std::optional<std::vector<cScriptValue>> ParseArguments(std::span<const eScriptType> types);
    bool ArgumentRest(std::span<const eScriptType> types, std::vector<cScriptValue>& arguments);
    cScriptValue ParseArgument(eScriptType type);
    cScriptValue Call(cBaseScriptFunction& command, std::span<const cScriptValue> arguments);

    template <class Result> Result Parenthesized(Result (cScriptParser::*parse)());
    template <class Result> bool AreEqual(Result (cScriptParser::*parse)());
    template <class Result, class Fold>
    Result ChainRest(Result (cScriptParser::*parseOperand)(), eToken direct, eToken inverse, Result neutral, Fold fold);

    /// Error once the parse has failed.
    eToken CurrentToken() const { return m_HasFailed ? eToken::Error : m_Tokens[m_Position].m_Kind; }
    /// Moves past the current token, if it is of the kind.
    bool Accept(eToken kind);
    void Advance();
    void Match(eToken kind);
    void RequireOneOf(uint32_t kinds);
    bool Retry(size_t start, eRetry reading);
    /// Where the parse stands, to come back to for another reading of the same tokens.
    size_t SaveState() const { return m_Position; }
    /// The token there is current again, as it was before the failure.
    void RestoreState(size_t position);
    void Fail(std::optional<CString> message = {});
    cScriptQuota::cShare Descend() { return cScriptQuota::cShare(m_Budget.m_Depth); }

    cScriptEvaluator& m_Evaluator;
    cScriptBudget& m_Budget;
    std::span<cScriptToken> m_Tokens;
    std::string_view m_ShownText;
    size_t m_Position = 0;
    std::vector<uint8_t> m_Retries; ///< eRetry bits by position; empty until the first retry.
    bool m_HasFailed = false;
    std::optional<CString> m_Message; ///< Of the failure; none for a plain syntax error.
};
