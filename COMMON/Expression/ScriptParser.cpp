#include "COMMON/Expression/ScriptParser.h"

#include <algorithm>
#include <ranges>

namespace
{
using enum eToken;

template <class... Kinds> constexpr uint32_t SetOf(Kinds... kinds)
{
    return ((1u << static_cast<int>(kinds)) | ...);
}

// What may follow an expression of each type.
constexpr uint32_t AFTER_BOOL = SetOf(CloseParenthesis, Comma, End);
constexpr uint32_t AFTER_STRING_OR_VECTOR = AFTER_BOOL | SetOf(Equal, And, Or);
constexpr uint32_t COMPARISONS = SetOf(Less, LessOrEqual, Equal, Greater, GreaterOrEqual);
constexpr uint32_t AFTER_NUMBER = AFTER_STRING_OR_VECTOR | COMPARISONS | SetOf(CloseBracket);

constexpr std::pair<eToken, eScriptType> VARIABLE_TYPES[] = {{StringName, eScriptType::String},
                                                             {NumberName, eScriptType::Number},
                                                             {VectorName, eScriptType::Vector},
                                                             {EntityName, eScriptType::Entity},
                                                             {BoolName, eScriptType::Bool}};

constexpr auto AddOrSubtract = [](auto operand, auto rest, bool isInverse) {
    return isInverse ? rest - operand : operand + rest;
};

CString Message(std::string_view format, const auto&... arguments)
{
    return CStringFormat(format, arguments...).Left(cScriptParser::MAX_MESSAGE_LENGTH);
}
} // namespace

cScriptParser::cScriptParser(cScriptEvaluator& evaluator, std::span<cScriptToken> tokens, std::string_view shownText)
    : m_Evaluator(evaluator), m_Budget(evaluator.GetBudget()), m_Tokens(tokens), m_ShownText(shownText)
{
}

template <class Result> Result cScriptParser::Parenthesized(Result (cScriptParser::*parse)())
{
    const auto depth = Descend();
    Match(OpenParenthesis);
    const Result result = (this->*parse)();
    Match(CloseParenthesis);
    return result;
}

template <class Result> bool cScriptParser::AreEqual(Result (cScriptParser::*parse)())
{
    Result left = (this->*parse)();
    Match(Equal);
    Result right = (this->*parse)();
    if constexpr (std::is_same_v<Result, CString>)
        return left.MakeLower() == right.MakeLower();
    else
        return left == right;
}

/// Operands are read from the left but combined from the right, which decides how the result is rounded. A loop, not
/// a recursion, so that a long sum cannot exhaust the stack.
template <class Result, class Fold>
Result cScriptParser::ChainRest(Result (cScriptParser::*parseOperand)(), eToken direct, eToken inverse, Result neutral,
                                Fold fold)
{
    std::vector<std::pair<Result, bool>> operands;
    for (eToken sign = CurrentToken(); Accept(direct) || Accept(inverse); sign = CurrentToken())
        operands.emplace_back((this->*parseOperand)(), sign == inverse);

    Result rest = neutral;
    for (const auto& [operand, isInverse] : std::views::reverse(operands))
        rest = fold(operand, rest, isInverse);
    return rest;
}

cScriptValue cScriptParser::ParseStatement()
{
    const CString& name = m_Tokens[m_Position].m_Text;
    for (const auto& [nameKind, type] : VARIABLE_TYPES)
    {
        if (!Accept(nameKind))
            continue;
        Match(Equal);
        cScriptValue value = ParseValue(type);
        if (!m_HasFailed)
            m_Evaluator.GetVariables().Set(name, value);
        return value;
    }
    return ParseCall(eScriptType::None);
}

float cScriptParser::ParseNumber()
{
    const float term = ParseTerm();
    const float rest = NumberRest();
    RequireOneOf(AFTER_NUMBER);
    return term + rest;
}

float cScriptParser::NumberRest()
{
    return ChainRest(&cScriptParser::ParseTerm, Plus, Minus, 0.f, AddOrSubtract);
}

float cScriptParser::ParseTerm()
{
    const float factor = ParseFactor();
    const float rest = TermRest();
    return factor * rest;
}

float cScriptParser::TermRest()
{
    return ChainRest(
        &cScriptParser::ParseTermOperand, Times, Divide, 1.f,
        [](float factor, float rest, bool isInverse) { return isInverse ? rest / factor : factor * rest; });
}

/// A factor after its * or /.
float cScriptParser::ParseTermOperand()
{
    const bool divides = m_Tokens[m_Position - 1].m_Kind == Divide;
    const size_t start = m_Position;
    const float factor = ParseFactor();
    if (divides && factor == 0 && !m_HasFailed)
        TellDivisionByZero(start);
    return factor;
}

/// The language gives an infinite number, or none for zero by zero, which a command then takes as the largest whole
/// number or as 0: nothing that an author means.
void cScriptParser::TellDivisionByZero(size_t start) const
{
    const auto divisor = m_Tokens.subspan(start, m_Position - start);
    const bool isWritten = std::ranges::all_of(divisor, [](const cScriptToken& token) {
        return token.m_Kind == Number || token.m_Kind == Minus || token.m_Kind == Plus || token.m_Kind == Times ||
               token.m_Kind == Divide || token.m_Kind == OpenParenthesis || token.m_Kind == CloseParenthesis;
    });
    // A condition's text is not at hand here; the line of its element is.
    m_Evaluator.Notice("Division by zero; the result is no finite number", isWritten);
}

float cScriptParser::ParseFactor()
{
    if (CurrentToken() == OpenParenthesis)
        return Parenthesized(&cScriptParser::ParseNumber);
    if (!Accept(Minus))
        return ParseNumberOperand();
    RequireOneOf(SetOf(Number, NumberName));
    return -ParseNumberOperand();
}

float cScriptParser::ParseNumberOperand()
{
    if (Accept(Number))
        return m_Tokens[m_Position - 1].m_Number;
    const cScriptValue value = ParseVariableOrCall(NumberName, eScriptType::Number);
    if (value.GetType() != eValueKind::Number)
        Fail();
    return value.GetNumber();
}

CString cScriptParser::ParseString()
{
    CString text;
    AppendStringTerm(text);
    StringRest(text);
    RequireOneOf(AFTER_STRING_OR_VECTOR);
    return text;
}

void cScriptParser::StringRest(CString& text)
{
    while (Accept(Plus))
        AppendStringTerm(text);
}

void cScriptParser::AppendStringTerm(CString& text)
{
    const CString term = ParseStringTerm();
    m_Budget.SpendOnBytes(term.View().size());
    if (text.View().size() + term.View().size() > cScriptBudget::MAX_TEXT_LENGTH)
        throw cScriptLimitError("Script limit: a text is too long");
    text += term;
}

CString cScriptParser::ParseStringTerm()
{
    if (Accept(String))
        return m_Tokens[m_Position - 1].m_Text;
    return ParseVariableOrCall(StringName, eScriptType::String).GetString();
}

tVec3<float> cScriptParser::ParseVector()
{
    const tVec3<float> term = ParseScaledVector();
    const tVec3<float> rest = VectorRest();
    RequireOneOf(AFTER_STRING_OR_VECTOR);
    return term + rest;
}

tVec3<float> cScriptParser::VectorRest()
{
    return ChainRest(&cScriptParser::ParseScaledVector, Plus, Minus, Vec3Zero, AddOrSubtract);
}

/// The factor is a whole number expression, so only the last term of a sum can have one. It scales that term alone,
/// as a factor does in a sum of numbers: [1, 1, 1] + !v * 2 adds twice !v, and neither doubles the sum nor drops
/// the factor.
tVec3<float> cScriptParser::ParseScaledVector()
{
    const tVec3<float> term = ParseVectorTerm();
    return Accept(Times) ? term * ParseNumber() : term;
}

tVec3<float> cScriptParser::ParseVectorTerm()
{
    if (CurrentToken() == OpenParenthesis)
        return Parenthesized(&cScriptParser::ParseVector);
    if (!Accept(OpenBracket))
        return ParseVariableOrCall(VectorName, eScriptType::Vector).GetVector();

    tVec3<float> vector;
    vector.x = ParseNumber();
    Match(Comma);
    vector.y = ParseNumber();
    Match(Comma);
    vector.z = ParseNumber();
    Match(CloseBracket);
    return vector;
}

cEntityRef cScriptParser::ParseEntity()
{
    return ParseVariableOrCall(EntityName, eScriptType::Entity).GetEntity();
}

bool cScriptParser::ParseBool()
{
    const bool first = ParseAnd();
    const bool rest = OrRest();
    RequireOneOf(AFTER_BOOL);
    return first || rest;
}

/// Every operand is read, and so evaluated, whatever those before it gave.
bool cScriptParser::OrRest()
{
    bool any = false;
    while (Accept(Or))
        any |= ParseAnd();
    return any;
}

bool cScriptParser::ParseAnd()
{
    const bool first = ParseBoolPrimary();
    const bool rest = AndRest();
    return first && rest;
}

bool cScriptParser::AndRest()
{
    bool all = true;
    while (Accept(And))
        all &= ParseBoolPrimary();
    return all;
}

bool cScriptParser::ParseBoolPrimary()
{
    if (m_HasFailed)
        return false;
    const size_t start = SaveState();
    const bool result = ParseBoolOperand();
    return Retry(start, RETRY_NUMBERS) ? ParseComparison(start) : result;
}

bool cScriptParser::ParseBoolOperand()
{
    if (Accept(Not))
    {
        const auto depth = Descend();
        return !ParseBoolPrimary();
    }
    if (CurrentToken() == OpenParenthesis)
        return Parenthesized(&cScriptParser::ParseBool);
    if (Accept(True))
        return true;
    if (Accept(False))
        return false;

    const bool isCall = CurrentToken() == Identifier;
    const cScriptValue value = ParseVariableOrCall(BoolName, eScriptType::Bool);
    if (isCall && value.GetType() != eValueKind::Bool)
        Fail();
    return value.GetBool();
}

bool cScriptParser::ParseComparison(size_t start)
{
    bool result = CompareNumbers();
    if (Retry(start, RETRY_STRINGS))
        result = AreEqual(&cScriptParser::ParseString);
    if (Retry(start, RETRY_BOOLS))
        result = AreEqual(&cScriptParser::ParseBool);
    if (Retry(start, RETRY_VECTORS))
        result = AreEqual(&cScriptParser::ParseVector);
    return result;
}

bool cScriptParser::CompareNumbers()
{
    const float left = ParseNumber();
    RequireOneOf(COMPARISONS);
    const eToken comparison = CurrentToken();
    Accept(comparison);
    const float right = ParseNumber();
    switch (comparison)
    {
    case Less:
        return left < right;
    case LessOrEqual:
        return left <= right;
    case Greater:
        return left > right;
    case GreaterOrEqual:
        return left >= right;
    default:
        return left == right;
    }
}

cScriptValue cScriptParser::ParseValue(eScriptType type)
{
    switch (type)
    {
    case eScriptType::Number:
        return cScriptValue(ParseNumber());
    case eScriptType::String:
        return cScriptValue(ParseString());
    case eScriptType::Bool:
        return cScriptValue(ParseBool());
    case eScriptType::Vector:
        return cScriptValue(ParseVector());
    default:
        return cScriptValue(ParseEntity());
    }
}

cScriptValue cScriptParser::ParseVariableOrCall(eToken nameKind, eScriptType type)
{
    if (!Accept(nameKind))
        return ParseCall(type);
    const CString& name = m_Tokens[m_Position - 1].m_Text;
    if (const cScriptValue* value = m_Evaluator.GetVariables().Find(name))
        return *value;
    Fail(Message("--> %s <-- variable is not defined.", name));
    return {};
}

cScriptValue cScriptParser::ParseCall(eScriptType resultType)
{
    cScriptToken& name = m_Tokens[m_Position];
    Match(Identifier);
    if (m_HasFailed)
        return {};
    if (!name.m_Command)
        name.m_Command = &m_Evaluator.GetCommands().Find(name.m_Text);

    const auto depth = Descend();
    const std::optional<std::vector<cScriptValue>> arguments = ParseArguments(name.m_Command->GetArgumentTypes());
    if (!m_HasFailed && (!arguments || resultType != name.m_Command->GetResultType()))
        Fail(Message("Function --> %s <-- number or type of parameters are wrong.", name.m_Text));
    return m_HasFailed ? cScriptValue() : Call(*name.m_Command, *arguments);
}

/// Nothing if there are too few or too many.
std::optional<std::vector<cScriptValue>> cScriptParser::ParseArguments(std::span<const eScriptType> types)
{
    std::vector<cScriptValue> arguments;
    Match(OpenParenthesis);
    if (CurrentToken() != CloseParenthesis && !ArgumentRest(types, arguments))
        return std::nullopt;
    Match(CloseParenthesis);
    return arguments.size() == types.size() ? std::optional(std::move(arguments)) : std::nullopt;
}

/// Reads an argument and each that a comma brings after it. False at one more than the types allow, which is not read.
bool cScriptParser::ArgumentRest(std::span<const eScriptType> types, std::vector<cScriptValue>& arguments)
{
    do
    {
        if (arguments.size() == types.size())
            return false;
        arguments.push_back(ParseArgument(types[arguments.size()]));
    } while (Accept(Comma));
    return true;
}

cScriptValue cScriptParser::ParseArgument(eScriptType type)
{
    return type == eScriptType::Bool ? cScriptValue(ParseBool() ? 1.f : 0.f) : ParseValue(type);
}

cScriptValue cScriptParser::Call(cBaseScriptFunction& command, std::span<const cScriptValue> arguments)
{
    cScriptValue result;
    try
    {
        command.smtEvalFunc(arguments, result);
    }
    catch (const cSyntaxError& error)
    {
        Fail(error.GetText());
    }
    return result;
}

void cScriptParser::ExpectEnd()
{
    RequireOneOf(SetOf(End));
    if (m_HasFailed)
        throw cSyntaxError(m_Message ? *m_Message : Message("%s %s", "Syntax error.", m_ShownText));
}

bool cScriptParser::Accept(eToken kind)
{
    if (CurrentToken() != kind || kind == Error)
        return false;
    Advance();
    return true;
}

void cScriptParser::Advance()
{
    m_Budget.Spend();
    ++m_Position;
}

void cScriptParser::Match(eToken kind)
{
    if (!Accept(kind))
        Fail();
}

void cScriptParser::RequireOneOf(uint32_t kinds)
{
    if (!(SetOf(CurrentToken()) & kinds))
        Fail();
}

/// After a failure, backs up for another reading and returns true, unless that one was tried there before.
bool cScriptParser::Retry(size_t start, eRetry reading)
{
    if (!m_HasFailed)
        return false;
    m_Message.reset();
    m_Retries.resize(m_Tokens.size());
    if (m_Retries[start] & reading)
        return false;
    m_Retries[start] |= reading;
    RestoreState(start);
    return true;
}

void cScriptParser::RestoreState(size_t position)
{
    m_Position = position;
    m_HasFailed = false;
}

void cScriptParser::Fail(std::optional<CString> message)
{
    if (!std::exchange(m_HasFailed, true))
        m_Message = std::move(message);
}
