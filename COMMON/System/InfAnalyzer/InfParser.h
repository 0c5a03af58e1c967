#pragma once

#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/InfAnalyzer/InfLoadOptions.h"
#include "COMMON/System/InfAnalyzer/InfTokenizer.h"

/// Builds the tree of a parameter file from its tokens.
class cInfParser
{
public:
    cInfParser(const cInfTokenizer& tokenizer, const cInfLoadOptions& options);

    void Parse(cIASection& root);

private:
    bool HasNext() const { return m_Next != m_Tokenizer.GetTokens().end(); }
    const cInfToken& Take() { return *m_Next++; }
    bool TakeIf(cInfToken::eType type);

    void ParseHeader(const CString& name);
    void ParseStatement(const cInfToken& first);
    void ParseItem(const CString& key);
    void LeaveSection();
    bool IsSkippedSection(const CString& name) const;
    void SkipSection();

    /// Reports the token that was taken last, and moves on behind the tokens that the report lists.
    void ReportError(const char* message);

    const cInfTokenizer& m_Tokenizer;
    const cInfLoadOptions& m_Options;
    std::deque<cInfToken>::const_iterator m_Next;
    cIASection* m_Section = nullptr;
    int m_Depth = 0;
    bool m_IsAfterHeader = false;
};
