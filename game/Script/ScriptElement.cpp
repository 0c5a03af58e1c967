#include "game/Script/ScriptElement.h"

#include "COMMON/Datatypes/CodePage1252.h"
#include "COMMON/Expression/ScriptBudget.h"
#include "game/Script/AffordableXml.h"
#include "game/Script/ScriptTree.h"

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
} // namespace

std::optional<cScriptElement> cScriptElement::Parse(std::string_view xml)
{
    xml = xml.substr(0, xml.find('\0'));
    // Parameters are kept by their commands, not as nodes of the tree, and a command may have many. The root is no
    // node either.
    const std::string_view notNodes[] = {ScriptElementName(eScriptElement::Parameter),
                                         ScriptElementName(eScriptElement::Parameters)};
    const int64_t maxElements = cScriptTree::MAX_NODES + 1;
    const eXmlCost cost = xml.empty() ? eXmlCost::TooCostly : WeighXml(xml, maxElements, notNodes);
    if (cost == eXmlCost::TooManyElements)
        throw cScriptLimitError("Script limit: too many elements");
    if (cost != eXmlCost::Affordable)
        return std::nullopt;

    const wxLogNull noMessages;
    wxMemoryInputStream stream(xml.data(), xml.size());
    wxXmlDocument document;
    if (!document.Load(stream, "UTF-8", wxXMLDOC_KEEP_WHITESPACE_NODES) || !document.GetRoot())
        return std::nullopt;
    return CopyElement(*document.GetRoot(), {}, eScriptElement::Script);
}
