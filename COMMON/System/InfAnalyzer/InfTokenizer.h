#pragma once

#include "COMMON/Nomfc/CString.h"
#include "COMMON/System/InfAnalyzer/InfText.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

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

    eType Type = Comma;
    float m_Number = 0; ///< Of a Number.
    CString m_Text;     ///< Of a String or a SectionName.
    cInfPlace m_Place;  ///< Of its first byte.
};

/// Turns the text of a parameter file into tokens, carrying out #define and #include on the way.
class cInfTokenizer
{
public:
    /// Whether a text, written without quotes, comes back as one String token of the same text.
    static bool IsBareWord(std::string_view text);

    /// Borrows the text. The directory, which ends in a separator or is empty, is where all includes
    /// start, nested ones too.
    cInfTokenizer(std::string_view text, CString fileName, CString includeDirectory);

    /// Sets the type of the token and the value that goes with it; false at the end of the text.
    /// Throws cFileException if an include cannot be read, or if the text expands without end.
    bool ReadToken(cInfToken& token);

    const CString& GetFileName() const { return m_FileName; }

    /// The name of a source of the places of tokens: the file itself, or an included one as it was opened.
    const std::shared_ptr<const CString>& GetSourceName(int source) const { return m_Sources[source]; }
    int GetSourceCount() const { return static_cast<int>(m_Sources.size()); }

    /// "game_inf/Units.inf, line 12"
    CString DescribePlace(cInfPlace place) const;

private:
    /// These return whether what they read was a token.
    bool ReadElement(cInfToken& token);
    bool ReadPunctuation(cInfToken& token, cInfToken::eType type);
    bool ReadQuotedString(cInfToken& token);
    bool ReadSectionName(cInfToken& token);
    bool ReadNumber(cInfToken& token);
    bool ReadBareWord(cInfToken& token);

    void ReadDirective();
    void ReadDefine();
    void ReadInclude();

    /// The value, or null.
    const std::string* FindDefine(const CString& name) const;
    struct cInclude
    {
        std::string m_Contents;
        int m_Source = 0;
    };

    const cInclude& LoadInclude(const CString& name);
    /// Whether the text of that source holds, or is, the one of `from`, through the includes that put them in.
    bool Encloses(int source, int from) const;
    void Expand(std::string_view text, size_t lookupCost, cInfPlace place, bool countsLines);

    /// Parsing goes on as before; these only tell a modder where a text went astray.
    void WarnOfUnclosedQuote(cInfPlace place) const;
    void WarnOfLongSectionName(cInfPlace start, cInfPlace end) const;

    CString m_FileName;
    CString m_IncludeDirectory;
    cInfText m_Text;
    size_t m_ExpansionLeft;
    std::unordered_map<CString, std::string> m_Defines; ///< By upper-cased name.
    std::map<CString, cInclude> m_Includes;             ///< By real path.
    std::vector<std::shared_ptr<const CString>> m_Sources;
    /// Of each source, the source whose #include put in its text last: -1 for the file itself. Since a source is put
    /// in again only once it has been read, unless it leads back to itself, this is the chain of the open includes.
    std::vector<int> m_IncludedFrom{-1};
};

/// Whether a file name starts from the root, with either kind of slash.
inline bool IsAbsoluteName(std::string_view name)
{
    return name.starts_with('/') || name.starts_with('\\');
}
