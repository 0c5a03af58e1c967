#pragma once

#include "COMMON/System/InfAnalyzer/IASection.h"
#include "tools/Paramscope/ParamTokenizer.h"

/// The explorer's parser of parameter text. It is stricter than the game's: one item, header or brace
/// a line, a line end after the last, no comments and no directives. docs/tools/Paramscope.md has the rules.
///
/// The first fault throws a cSyntaxError, whose text ends in the number of line ends read by then.
class cParamParser
{
public:
    /// The most characters of a name, key, string or number.
    static constexpr int MAX_TEXT_LENGTH = 259;

    /// Borrows the text.
    explicit cParamParser(std::string_view text) : m_Tokenizer(text) {}

    /// Reads one line, or one whole section, of the top level. False at the end of the text.
    bool ParseStatement(cIASection& root);

    /// Reads all that is left.
    void ParseAll(cIASection& root);

    size_t GetPosition() const { return m_Tokenizer.GetPosition(); }

    /// The number of line ends read so far, which an error names.
    int GetLine() const { return m_Tokenizer.GetLine(); }

private:
    // Each rule begins at its first token and stops at its last; those for a value, at the one after.
    void ParseLine(cIASection& section, int depth);
    void ParseSectionHeader(cIASection& parent, int depth);
    void ParseBlock(cIASection& section, int depth);
    void ParseAssignment(cIASection& section);
    CString ParseKey();
    void ParseValues(cIAItem& item);
    CString ParseString();
    float ParseNumber();

    /// The characters from the next token up to the closing one.
    CString ReadEnclosed(eParamToken closing, const char* error);
    void Append(CString& text, std::string_view blanks = {}) const;

    void ReadToken() { m_Token = m_Tokenizer.NextToken(); }
    bool IsAt(eParamToken kind) const { return m_Token.m_Kind == kind; }
    void ReadExpected(eParamToken kind, const char* error);
    [[noreturn]] void ReportParseError(const char* error) const;

    cParamTokenizer m_Tokenizer;
    cParamToken m_Token;
};
