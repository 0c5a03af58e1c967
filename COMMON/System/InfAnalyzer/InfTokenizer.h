#pragma once

#include "COMMON/Nomfc/CString.h"
#include "COMMON/System/InfAnalyzer/InfText.h"

#include <deque>
#include <map>
#include <unordered_map>

struct cInfToken
{
    enum eType
    {
        BlockStart,
        BlockEnd,
        String,
        SectionName,
        Equals,
        Number,
        Comma
    };

    eType Type;
    float m_Number = 0; ///< Of a Number.
    CString m_Text;     ///< Of a String or a SectionName.
};

/// Turns the text of a parameter file into tokens, carrying out #define and #include on the way.
class cInfTokenizer
{
public:
    /// Whether a text, written without quotes, comes back as one String token of the same text.
    static bool IsBareWord(std::string_view text);

    /// The directory, which ends in a separator or is empty, is where all includes start, nested ones
    /// too. Throws cFileException if one cannot be read, or if the text expands without end.
    cInfTokenizer(std::string_view text, CString fileName, CString includeDirectory);

    const std::deque<cInfToken>& GetTokens() const { return m_Tokens; }
    const CString& GetFileName() const { return m_FileName; }

private:
    void Tokenize();
    void ReadPunctuation(cInfToken::eType type);
    void ReadQuotedString();
    void ReadSectionName();
    void ReadNumber();
    void ReadBareWord();
    void ReadDirective();
    void ReadDefine();
    void ReadInclude();

    /// The value, or null.
    const std::string* FindDefine(const CString& name) const;
    const std::string& LoadInclude(const CString& name);
    void Expand(std::string_view text);

    CString m_FileName;
    CString m_IncludeDirectory;
    cInfText m_Text;
    size_t m_ExpansionLeft;
    std::deque<cInfToken> m_Tokens;
    std::unordered_map<CString, std::string> m_Defines; ///< By upper-cased name.
    std::map<CString, std::string> m_Includes;          ///< By real path.
};

/// Whether a file name starts from the root, with either kind of slash.
inline bool IsAbsoluteName(std::string_view name)
{
    return name.starts_with('/') || name.starts_with('\\');
}
