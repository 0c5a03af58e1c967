#include "tools/Paramscope/ParamParser.h"

#include "COMMON/Datatypes/Exception.h"
#include "tools/Paramscope/Texts.h"

using enum eParamToken;

namespace
{
bool IsKeyCharacter(unsigned char character)
{
    constexpr unsigned char LAST_ASCII = 127;
    return character >= '\t' && character <= LAST_ASCII;
}

bool IsNumberCharacter(char character)
{
    return std::string_view("0123456789.-+Ee").find(character) != std::string_view::npos;
}
} // namespace

bool cParamParser::ParseStatement(cIASection& root)
{
    ReadToken();
    if (IsAt(EndOfText))
        return false;
    ParseLine(root, 0);
    return true;
}

void cParamParser::ParseAll(cIASection& root)
{
    while (ParseStatement(root))
    {
    }
}

void cParamParser::ParseLine(cIASection& section, int depth)
{
    if (IsAt(OpenBracket))
        ParseSectionHeader(section, depth + 1);
    else if (!IsAt(EndOfLine))
        ParseAssignment(section);
}

void cParamParser::ParseSectionHeader(cIASection& parent, int depth)
{
    if (depth > cIASection::MAX_DEPTH)
        ReportParseError(Texts::NESTED_TOO_DEEPLY);

    cIASection& section = parent.AddUntrimmedSection(ReadEnclosed(CloseBracket, Texts::BRACKET_EXPECTED));
    ReadExpected(EndOfLine, Texts::TEXT_AFTER_BRACKET);
    ReadExpected(OpenBrace, Texts::LEFT_BRACE_EXPECTED);
    ParseBlock(section, depth);
}

void cParamParser::ParseBlock(cIASection& section, int depth)
{
    ReadExpected(EndOfLine, Texts::TEXT_AFTER_LEFT_BRACE);
    for (ReadToken(); !IsAt(CloseBrace); ReadToken())
    {
        if (IsAt(EndOfText))
            ReportParseError(Texts::RIGHT_BRACE_EXPECTED);
        ParseLine(section, depth);
    }
    ReadExpected(EndOfLine, Texts::TEXT_AFTER_RIGHT_BRACE);
}

void cParamParser::ParseAssignment(cIASection& section)
{
    ParseValues(section.AddItem(ParseKey()));
}

CString cParamParser::ParseKey()
{
    CString key;
    for (; !IsAt(Assignment); ReadToken())
    {
        if (IsAt(EndOfLine))
            ReportParseError(Texts::ASSIGNMENT_EXPECTED);
        if (!IsAt(Character) || !IsKeyCharacter(m_Token.m_Character))
            ReportParseError(Texts::UNSUPPORTED_KEY);
        Append(key, key.IsEmpty() ? std::string_view() : m_Token.m_BlanksBefore);
    }
    return key;
}

void cParamParser::ParseValues(cIAItem& item)
{
    do
    {
        ReadToken();
        if (IsAt(OpenQuote))
            item.AddValue(ParseString());
        else
            item.AddValue(ParseNumber());
    } while (IsAt(Comma));

    if (!IsAt(EndOfLine))
        ReportParseError(Texts::COMMA_EXPECTED);
}

CString cParamParser::ParseString()
{
    CString text = ReadEnclosed(CloseQuote, Texts::QUOTE_EXPECTED);
    ReadToken();
    return text;
}

float cParamParser::ParseNumber()
{
    CString text;
    for (; !IsAt(Comma) && !IsAt(EndOfLine); ReadToken())
    {
        if (!IsAt(Character) || !IsNumberCharacter(m_Token.m_Character))
            ReportParseError(Texts::INVALID_NUMBER);
        Append(text);
    }
    if (text.IsEmpty())
        ReportParseError(Texts::NUMBER_EXPECTED);
    return static_cast<float>(StringToDouble(text));
}

CString cParamParser::ReadEnclosed(eParamToken closing, const char* error)
{
    CString text;
    for (ReadToken(); !IsAt(closing); ReadToken())
    {
        if (!IsAt(Character))
            ReportParseError(error);
        Append(text);
    }
    return text;
}

void cParamParser::Append(CString& text, std::string_view blanks) const
{
    text += blanks;
    text += m_Token.m_Character;
    if (text.GetLength() > MAX_TEXT_LENGTH)
        ReportParseError(Texts::TEXT_TOO_LONG);
}

void cParamParser::ReadExpected(eParamToken kind, const char* error)
{
    ReadToken();
    if (!IsAt(kind))
        ReportParseError(error);
}

void cParamParser::ReportParseError(const char* error) const
{
    throw cSyntaxError(CStringFormat("%s%d", error, m_Tokenizer.GetLine()));
}
