#pragma once

#include "COMMON/Nomfc/CString.h"

/// Splits a text at any of a set of delimiter characters.
class cStringTokenizer
{
public:
    cStringTokenizer(CString text, CString delimiters);

    /// False, with an empty token, at the end of the text and also at an empty field.
    bool NextToken(CString& token);

    /// The delimiter that ended the last token; 0 if the text did.
    char GetLastDelimiter() const { return m_LastDelimiter; }

private:
    CString m_Text;
    CString m_Delimiters;
    size_t m_Position = 0;
    char m_LastDelimiter = 0;
};
