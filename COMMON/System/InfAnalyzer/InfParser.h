#pragma once

#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/InfAnalyzer/InfLoadOptions.h"
#include "COMMON/System/InfAnalyzer/InfTokenizer.h"

/// Builds the tree of a parameter file from its tokens.
class cInfParser
{
public:
    /// Begins the report of a fault, which names the file after it and then, on lines of their own, the fault and
    /// where it stands; after an empty line come the tokens around it.
    static constexpr std::string_view ERROR_HEADING = "InfAnalyzer: Error in inf file: ";

    cInfParser(cInfTokenizer& tokenizer, const cInfLoadOptions& options) : m_Tokenizer(tokenizer), m_Options(options) {}

    void Parse(cIASection& root);

private:
    /// How many tokens a report lists before an error, and from it on.
    static constexpr size_t REPORTED_TOKENS = 10;
    static constexpr size_t KEPT_TOKENS = 32;
    static_assert(KEPT_TOKENS > 2 * REPORTED_TOKENS);

    /// Reads on to the token with that number; false if the text has not so many.
    bool HasToken(size_t number);
    const cInfToken& GetToken(size_t number) const { return m_RecentTokens[number % KEPT_TOKENS]; }

    bool HasNext() { return HasToken(m_Next); }
    const cInfToken& Take() { return GetToken(m_Next++); }
    bool TakeIf(cInfToken::eType type);

    void ParseHeader(const cInfToken& header);
    void ParseStatement(const cInfToken& first);
    void ParseItem(const cInfToken& key);
    void WarnOfMissingValue() const;
    void LeaveSection();
    bool IsSkippedSection(const CString& name) const;
    void SkipSection();

    /// Reports the token that was taken last, and moves on behind the tokens that the report lists.
    void ReportError(const char* message);
    CString ListTokens(const char* heading, size_t first);
    CString DescribeErrorPlace(cInfPlace place) const;

    cInfTokenizer& m_Tokenizer;
    const cInfLoadOptions& m_Options;
    std::array<cInfToken, KEPT_TOKENS> m_RecentTokens;
    size_t m_TokensRead = 0;
    size_t m_Next = 0;
    std::vector<cIAValue> m_Values; ///< Of the item being read, until it is known how much room they need.
    cIASection* m_Section = nullptr;
    CString m_LastKey; ///< Of the item read last, or being read, which a report names.
    cInfPlace m_LastKeyPlace;
    bool m_IsInItem = false;
    int m_Depth = 0;
    bool m_IsAfterHeader = false;
};
