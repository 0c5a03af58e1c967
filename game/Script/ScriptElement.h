#pragma once

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Expression/ScriptElements.h"
#include "COMMON/Nomfc/CString.h"

#include <vector>

/// A text that is no script that can be read: why, and on which line of it.
class cScriptParseError : public cException
{
public:
    cScriptParseError(int line, CString cause);

    /// Counted from 1; 0 where the text as a whole is at fault.
    int GetLine() const { return m_Line; }
    const CString& GetCause() const { return m_Cause; }

    /// "file, line N: cause", the form of every message that points into a script.
    CString InFile(const CString& file) const;

private:
    int m_Line;
    CString m_Cause;
};

/// "file, line N", or the file alone for line 0; the file with forward slashes, however the game keeps its name.
CString ScriptPlace(const CString& file, int line);

/// An element of a script's XML text, with what the interpreter reads of it. The XML is UTF-8; the texts here are in
/// code page 1252, like all the game's texts.
struct cScriptElement
{
    /// The root element, whatever its name. Throws cScriptParseError if the text is no XML, or too costly to read (see
    /// WeighXml), and cScriptLimitError for more elements than a script tree takes.
    static cScriptElement Parse(std::string_view xml);

    eScriptElement m_Kind = eScriptElement::Script;
    int m_Line = 0;                         ///< Where it begins in its file; 0 if it comes from no file.
    CString m_Name;                         ///< As written.
    CString m_Text;                         ///< Its own pieces of text, joined and trimmed, with blanks for line feeds.
    std::optional<CString> m_Value;         ///< The attribute Value.
    std::optional<CString> m_Lifetime;      ///< The attribute Lifetime.
    bool m_IsRemark = false;                ///< Rem is "1".
    bool m_IsResumePoint = false;           ///< CallScriptNode is "1".
    std::vector<cScriptElement> m_Children; ///< Without those of unknown names.
};
