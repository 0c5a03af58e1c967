#pragma once

#include "COMMON/Datatypes/IndexedArray.h"
#include "COMMON/Datatypes/Singleton.h"

class cIASection;

/// The texts of inf/GameText.inf in one language; docs/formats/game-tables.md describes the file.
/// It is empty until Load. Identifiers are compared with their case, and the first of two equal ones counts.
class cTextServer : public tSingleton<cTextServer>
{
public:
    /// Replaces the texts. Throws cException at an entry that has no text or one that is too long, and keeps those
    /// before it.
    void Load(CString language);

    /// The language that stands in where an entry lacks the one being loaded.
    void SetDefaultLanguage(CString language) { m_DefaultLanguage = std::move(language); }

    const CString& GetLanguage() const { return m_Language; }

    /// Throws cException if there is no such text.
    CString GetText(std::string_view identifier) const;
    CString GetTextOrEmpty(std::string_view identifier) const { return m_Texts.Get(identifier); }

private:
    CString ReadText(const cIASection& entry) const;

    CString m_Language;
    CString m_DefaultLanguage;
    tNamedIndex<CString> m_Texts;
};
