#pragma once

#include "COMMON/Expression/ScriptElements.h"
#include "COMMON/Nomfc/CString.h"

#include <vector>

/// An element of a script's XML text, with what the interpreter reads of it. The XML is UTF-8; the texts here are in
/// code page 1252, like all the game's texts.
struct cScriptElement
{
    /// The root element, whatever its name. Nothing if the text is no XML, or too costly to read; see WeighXml.
    /// Throws cScriptLimitError for more elements than a script tree takes.
    static std::optional<cScriptElement> Parse(std::string_view xml);

    eScriptElement m_Kind = eScriptElement::Script;
    CString m_Name;                         ///< As written.
    CString m_Text;                         ///< Its own pieces of text, joined and trimmed, with blanks for line feeds.
    std::optional<CString> m_Value;         ///< The attribute Value.
    std::optional<CString> m_Lifetime;      ///< The attribute Lifetime.
    bool m_IsRemark = false;                ///< Rem is "1".
    bool m_IsResumePoint = false;           ///< CallScriptNode is "1".
    std::vector<cScriptElement> m_Children; ///< Without those of unknown names.
};
