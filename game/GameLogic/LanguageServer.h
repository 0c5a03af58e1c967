#pragma once

#include "COMMON/Datatypes/HashMap.h"
#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"

class cIAItem;
class cIASection;

/// The game texts of the current language, read from the text files that Game_Inf/GameText/GameTexts.inf lists for
/// it. A text token in data or code, "#i" + identifier + "#", becomes the localised text through Translate.
///
/// A text file is a row of bracketed tokens, "[identifier][text]", repeated. Inside a token a CR becomes the line
/// break "#b#", "**" starts a comment that runs to the end of the line, and, except in Japanese, a "#" ends the token.
/// Identifiers are found in any case; of two equal ones the first loaded counts.
class cLanguageServer : public tSingleton<cLanguageServer>
{
public:
    static constexpr const char* INDEX_FILE = "Game_Inf/GameText/GameTexts.inf";
    /// What GetText answers, after the identifier in lower case, for a text it does not have.
    static constexpr const char* NOT_FOUND_TEXT = " not found in hash map (buta designer elrontottal valamit!";

    /// Chooses the language, tells the picture services its folder, and reads its texts anew. A language that the
    /// index does not list, or a missing index, leaves the table empty. A listed file that cannot be read throws its
    /// file error, keeping the texts read before it, with the line of the index that named the file below its words.
    void Load(const CString& language);

    /// The text of an identifier in any case, or the identifier in lower case followed by NOT_FOUND_TEXT.
    CString GetText(std::string_view id) const;

    /// The text with every "#iID#" replaced by GetText(ID); every other "#...#" markup passes unchanged.
    CString Translate(std::string_view text) const;

    const CString& GetLanguage() const { return m_Language; }

    /// Reads one text file's tokens into the table, as Load does for each file of the language.
    void ReadTextFile(const CString& fileName);

    /// Reads tokens from bytes already in memory, by the rules of the current language.
    void ReadTexts(std::string_view bytes);

private:
    void ReadTextFile(const cIAItem& item, const cIASection& list);

    CString m_Language;
    CString m_CurrentFile;     ///< The text file being read, kept after loading.
    tHashMap<CString> m_Texts; ///< Keys in lower case.
};
