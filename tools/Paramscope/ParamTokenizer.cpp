#include "tools/Paramscope/ParamTokenizer.h"

#include <algorithm>

using enum eParamToken;

cParamToken cParamTokenizer::NextToken()
{
    const std::string_view blanks = m_Mode == eMode::Plain ? SkipBlanks() : std::string_view();
    if (m_Position == m_Text.size())
        return {EndOfText};

    const char character = m_Text[m_Position++];
    return {character == '\r' ? EndLine() : Classify(character), character, blanks};
}

std::string_view cParamTokenizer::SkipBlanks()
{
    const size_t start = m_Position;
    m_Position = std::min(m_Text.find_first_not_of(" \t", start), m_Text.size());
    return m_Text.substr(start, m_Position - start);
}

eParamToken cParamTokenizer::EndLine()
{
    if (m_Text.substr(m_Position).starts_with('\n'))
        ++m_Position;
    ++m_Line;
    return Enter(eMode::Plain, EndOfLine);
}

eParamToken cParamTokenizer::Classify(char character)
{
    if (m_Mode == eMode::InQuotes)
        return character == '"' ? Enter(eMode::Plain, CloseQuote) : Character;
    if (m_Mode == eMode::InBrackets && character != ']')
        return Character;

    switch (character)
    {
    case '"':
        return Enter(eMode::InQuotes, OpenQuote);
    case '[':
        return Enter(eMode::InBrackets, OpenBracket);
    case ']':
        return Enter(eMode::Plain, CloseBracket);
    case '{':
        return OpenBrace;
    case '}':
        return CloseBrace;
    case '=':
        return Assignment;
    case ',':
        return Comma;
    default:
        return Character;
    }
}

eParamToken cParamTokenizer::Enter(eMode mode, eParamToken token)
{
    m_Mode = mode;
    return token;
}
