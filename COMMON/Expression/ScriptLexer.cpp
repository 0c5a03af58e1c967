#include "COMMON/Expression/ScriptLexer.h"

#include "COMMON/Datatypes/StringHelper.h"

#include <algorithm>

namespace
{
using enum eToken;

struct cSpelling
{
    std::string_view m_Text;
    eToken m_Kind;
};

/// An operator stands before those that it begins with.
constexpr cSpelling OPERATORS[] = {{"(", OpenParenthesis},
                                   {")", CloseParenthesis},
                                   {"[", OpenBracket},
                                   {"]", CloseBracket},
                                   {"+", Plus},
                                   {"-", Minus},
                                   {"*", Times},
                                   {"/", Divide},
                                   {",", Comma},
                                   {"<=", LessOrEqual},
                                   {"<", Less},
                                   {">=", GreaterOrEqual},
                                   {">", Greater},
                                   {"=", Equal}};
constexpr cSpelling KEYWORDS[] = {{"AND", And}, {"OR", Or}, {"NOT", Not}, {"TRUE", True}, {"FALSE", False}};
constexpr cSpelling MARKS[] = {
    {"$", StringName}, {"%", NumberName}, {"!", VectorName}, {"@", EntityName}, {"^", BoolName}};

bool IsDigit(char character)
{
    return character >= '0' && character <= '9';
}

bool IsLetter(char character)
{
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

bool IsLetterOrDigit(char character)
{
    return IsLetter(character) || IsDigit(character);
}

cScriptToken MakeToken(eToken kind, CString text = {}, float number = 0)
{
    return {text.View().size() > cScriptLexer::MAX_TOKEN_LENGTH ? Error : kind, number, std::move(text), nullptr};
}
} // namespace

cScriptToken cScriptLexer::Next()
{
    m_Rest.remove_prefix(std::min(m_Rest.find_first_not_of(" \t\n\r"), m_Rest.size()));
    if (m_Rest.empty())
        return MakeToken(End);
    if (IsDigit(m_Rest.front()))
        return ReadNumber();
    if (IsLetter(m_Rest.front()))
        return ReadWord();
    if (m_Rest.front() == '"')
        return ReadString();
    for (const cSpelling& mark : MARKS)
    {
        if (m_Rest.starts_with(mark.m_Text))
            return ReadName(mark.m_Kind);
    }
    return ReadOperator();
}

cScriptToken cScriptLexer::ReadNumber()
{
    const std::string_view digits = TakeRun([](char character) { return IsDigit(character) || character == '.'; });
    return MakeToken(digits.back() == '.' ? Error : Number, digits, StringToFloat(digits));
}

cScriptToken cScriptLexer::ReadWord()
{
    CString word = StringToUpper(TakeRun(IsLetterOrDigit));
    const cSpelling* keyword = std::ranges::find(KEYWORDS, word.View(), &cSpelling::m_Text);
    return MakeToken(keyword == std::end(KEYWORDS) ? Identifier : keyword->m_Kind, std::move(word));
}

cScriptToken cScriptLexer::ReadName(eToken kind)
{
    return MakeToken(kind, StringToUpper(TakeRun(IsLetterOrDigit)));
}

cScriptToken cScriptLexer::ReadString()
{
    const std::string_view opened = TakeRun([](char character) { return character != '"'; });
    if (m_Rest.empty())
        return MakeToken(Error);
    m_Rest.remove_prefix(1);
    return MakeToken(String, opened.substr(1));
}

cScriptToken cScriptLexer::ReadOperator()
{
    for (const cSpelling& spelling : OPERATORS)
    {
        if (!m_Rest.starts_with(spelling.m_Text))
            continue;
        m_Rest.remove_prefix(spelling.m_Text.size());
        return MakeToken(spelling.m_Kind);
    }
    m_Rest.remove_prefix(1);
    return MakeToken(Error);
}

std::string_view cScriptLexer::TakeRun(bool (*accepts)(char))
{
    const std::string_view run(m_Rest.begin(), std::find_if_not(m_Rest.begin() + 1, m_Rest.end(), accepts));
    m_Rest.remove_prefix(run.size());
    return run;
}
