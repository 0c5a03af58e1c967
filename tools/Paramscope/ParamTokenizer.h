#pragma once

#include <string_view>

enum class eParamToken
{
    EndOfText,
    EndOfLine,
    OpenBracket,
    CloseBracket,
    OpenBrace,
    CloseBrace,
    OpenQuote,
    CloseQuote,
    Assignment,
    Comma,
    Character
};

struct cParamToken
{
    eParamToken m_Kind = eParamToken::EndOfText;
    char m_Character = 0;
    std::string_view m_BlanksBefore = {};
};

/// Cuts a text, which it borrows, into tokens of one byte each. A line ends in CR LF or CR. Between
/// brackets or quotes every byte but the closing one is a character; elsewhere blanks and tabs are no tokens.
class cParamTokenizer
{
public:
    explicit cParamTokenizer(std::string_view text) : m_Text(text) {}

    cParamToken NextToken();

    size_t GetPosition() const { return m_Position; }

    /// How many line ends have been read.
    int GetLine() const { return m_Line; }

private:
    enum class eMode
    {
        Plain,
        InBrackets,
        InQuotes
    };

    std::string_view SkipBlanks();
    eParamToken EndLine();
    eParamToken Classify(char character);
    eParamToken Enter(eMode mode, eParamToken token);

    std::string_view m_Text;
    size_t m_Position = 0;
    int m_Line = 0;
    eMode m_Mode = eMode::Plain;
};
