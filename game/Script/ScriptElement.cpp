#include "game/Script/ScriptElement.h"

#include "COMMON/Datatypes/CodePage1252.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Expression/AffordableXml.h"
#include "COMMON/Expression/ScriptBudget.h"
#include "COMMON/System/InfAnalyzer/ItemPlace.h"

#include <cctype>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

namespace
{
/// The game's texts are in code page 1252. A character that it lacks becomes a question mark.
CString ToGameText(const wxString& text)
{
    std::string bytes;
    bytes.reserve(text.length());
    for (const wxUniChar character : text)
    {
        const uint32_t code = character.GetValue();
        const std::optional<unsigned char> byte =
            code <= UINT16_MAX ? UnicodeToCodePage1252(static_cast<char16_t>(code)) : std::nullopt;
        bytes += static_cast<char>(byte.value_or('?'));
    }
    return bytes;
}

std::optional<CString> GetAttribute(const wxXmlNode& node, const char* name)
{
    for (const wxXmlAttribute* attribute = node.GetAttributes(); attribute; attribute = attribute->GetNext())
    {
        if (attribute->GetName() == name)
            return ToGameText(attribute->GetValue());
    }
    return std::nullopt;
}

CString GetElementText(const wxXmlNode& node)
{
    CString text;
    for (const wxXmlNode* child = node.GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
            text += ToGameText(child->GetContent());
    }
    text.Replace('\n', ' ');
    return std::move(text.Trim());
}

cScriptElement CopyElement(const wxXmlNode& node, CString name, eScriptElement kind)
{
    cScriptElement element{.m_Kind = kind,
                           .m_Line = node.GetLineNumber(),
                           .m_Name = std::move(name),
                           .m_Text = GetElementText(node),
                           .m_Value = GetAttribute(node, "Value"),
                           .m_Lifetime = GetAttribute(node, "Lifetime"),
                           .m_IsRemark = GetAttribute(node, "Rem") == CString("1"),
                           .m_IsResumePoint = GetAttribute(node, "CallScriptNode") == CString("1"),
                           .m_Children = {}};
    for (const wxXmlNode* child = node.GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        CString childName = ToGameText(child->GetName());
        if (const std::optional<eScriptElement> childKind = FindScriptElement(childName))
            element.m_Children.push_back(CopyElement(*child, std::move(childName), *childKind));
    }
    return element;
}
/// Keeps what the XML reader says of a text that it cannot read.
class cXmlErrorCatcher : public wxLog
{
public:
    cXmlErrorCatcher() : m_Previous(wxLog::SetActiveTarget(this)), m_WasEnabled(wxLog::EnableLogging(true)) {}
    ~cXmlErrorCatcher() override
    {
        wxLog::EnableLogging(m_WasEnabled);
        wxLog::SetActiveTarget(m_Previous);
    }

    cXmlErrorCatcher(const cXmlErrorCatcher&) = delete;
    cXmlErrorCatcher& operator=(const cXmlErrorCatcher&) = delete;

    /// The reader's own words, "XML parsing error: 'cause' at line N", taken apart.
    cScriptParseError GetError() const
    {
        constexpr std::string_view AT_LINE = "' at line ";
        const std::string message = m_First.utf8_string();
        const size_t open = message.find('\'');
        const size_t close = message.rfind(AT_LINE);
        if (open == std::string::npos || close == std::string::npos || close <= open)
            return {0, message.empty() ? CString("The text is no XML") : CString(message)};
        CString cause = message.substr(open + 1, close - open - 1);
        if (!cause.IsEmpty())
            cause.SetAt(0, static_cast<char>(std::toupper(static_cast<unsigned char>(cause[0]))));
        return {StringToInt(std::string_view(message).substr(close + AT_LINE.size())), cause};
    }

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& message) override
    {
        if (m_First.empty())
            m_First = message;
    }

private:
    wxLog* m_Previous;
    bool m_WasEnabled;
    wxString m_First;
};
} // namespace

cScriptParseError::cScriptParseError(int line, CString cause)
    : cException(line > 0 ? CStringFormat("line %d: %s", line, cause) : cause), m_Line(line), m_Cause(std::move(cause))
{
}

CString cScriptParseError::InFile(const CString& file) const
{
    return ScriptPlace(file, m_Line) + ": " + m_Cause;
}

CString ScriptPlace(const CString& file, int line)
{
    const CString shown = ShownFileNameOnDisk(file);
    return line > 0 ? CStringFormat("%s, line %d", shown, line) : shown;
}

cScriptElement cScriptElement::Parse(std::string_view xml)
{
    xml = xml.substr(0, xml.find('\0'));
    if (xml.empty())
        throw cScriptParseError(0, "The script is empty");
    const cXmlWeight weight = WeighScriptXml(xml);
    if (weight.m_Cost == eXmlCost::TooManyElements)
        throw cScriptLimitError("Script limit: too many elements");
    if (weight.m_Cost != eXmlCost::Affordable)
        throw cScriptParseError(weight.m_Line, CString(weight.m_Cause));

    wxMemoryInputStream stream(xml.data(), xml.size());
    wxXmlDocument document;
    const cXmlErrorCatcher errors;
    if (!document.Load(stream, "UTF-8", wxXMLDOC_KEEP_WHITESPACE_NODES))
        throw errors.GetError();
    if (!document.GetRoot())
        throw cScriptParseError(0, "The script has no root element");
    return CopyElement(*document.GetRoot(), {}, eScriptElement::Script);
}
