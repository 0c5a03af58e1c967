#include "tools/Quillmere/Xml/XmlElement.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "tools/Quillmere/Xml/XmlText.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/util/XMLChar.hpp>

using xercesc::DOMNode;

namespace
{
std::u16string CheckedName(std::string_view name)
{
    if (!IsXmlName(name))
        throw cException(CStringFormat("\"%s\" is not a valid XML name.", name));
    return ToXmlText(name);
}

void CollectByTag(cXmlElement parent, std::string_view tag, std::vector<cXmlElement>& found)
{
    for (cXmlElement child : parent.GetChildren())
    {
        if (child.GetTag() == tag)
            found.push_back(child);
        CollectByTag(child, tag, found);
    }
}
} // namespace

bool IsXmlName(std::string_view name)
{
    const std::u16string wide = ToXmlText(name);
    return !wide.empty() && xercesc::XMLChar1_0::isValidName(wide.c_str(), wide.size());
}

CString cXmlElement::GetTag() const
{
    return m_pElement ? FromXmlText(m_pElement->getTagName()) : CString();
}

CString cXmlElement::GetElementText() const
{
    CString text;
    for (DOMNode* node = m_pElement ? m_pElement->getFirstChild() : nullptr; node; node = node->getNextSibling())
    {
        if (node->getNodeType() == DOMNode::TEXT_NODE)
            text += FromXmlText(node->getNodeValue());
    }
    text.Replace('\n', ' ');
    return text.Trim();
}

bool cXmlElement::TagIs(std::string_view tag) const
{
    return StringEqualsNoCase(GetTag(), tag);
}

bool cXmlElement::TextIs(std::string_view text) const
{
    return StringEqualsNoCase(GetElementText(), text);
}

void cXmlElement::SetElementText(std::string_view text) const
{
    for (DOMNode* node = m_pElement->getFirstChild(); node;)
    {
        DOMNode* next = node->getNextSibling();
        if (node->getNodeType() == DOMNode::TEXT_NODE)
            m_pElement->removeChild(node)->release();
        node = next;
    }
    m_pElement->insertBefore(m_pElement->getOwnerDocument()->createTextNode(ToXmlText(text).c_str()),
                             m_pElement->getFirstChild());
}

CString cXmlElement::GetAttribute(std::string_view name) const
{
    return m_pElement ? FromXmlText(m_pElement->getAttribute(ToXmlText(name).c_str())) : CString();
}

bool cXmlElement::HasAttribute(std::string_view name) const
{
    return m_pElement && m_pElement->hasAttribute(ToXmlText(name).c_str());
}

std::vector<cXmlAttribute> cXmlElement::GetAttributes() const
{
    std::vector<cXmlAttribute> attributes;
    const xercesc::DOMNamedNodeMap* map = m_pElement ? m_pElement->getAttributes() : nullptr;
    for (XMLSize_t i = 0; map && i < map->getLength(); ++i)
        attributes.push_back({FromXmlText(map->item(i)->getNodeName()), FromXmlText(map->item(i)->getNodeValue())});
    return attributes;
}

void cXmlElement::SetAttribute(std::string_view name, std::string_view value) const
{
    m_pElement->setAttribute(CheckedName(name).c_str(), ToXmlText(value).c_str());
}

void cXmlElement::RemoveAttribute(std::string_view name) const
{
    m_pElement->removeAttribute(ToXmlText(name).c_str());
}

cXmlElement cXmlElement::GetParent() const
{
    DOMNode* parent = m_pElement ? m_pElement->getParentNode() : nullptr;
    if (!parent || parent->getNodeType() != DOMNode::ELEMENT_NODE)
        return {};
    return cXmlElement(static_cast<xercesc::DOMElement*>(parent));
}

cXmlElement cXmlElement::GetPreviousSibling() const
{
    return cXmlElement(m_pElement ? m_pElement->getPreviousElementSibling() : nullptr);
}

cXmlElement cXmlElement::GetNextSibling() const
{
    return cXmlElement(m_pElement ? m_pElement->getNextElementSibling() : nullptr);
}

std::vector<cXmlElement> cXmlElement::GetChildren() const
{
    std::vector<cXmlElement> children;
    for (cXmlElement child(m_pElement ? m_pElement->getFirstElementChild() : nullptr); child;
         child = child.GetNextSibling())
        children.push_back(child);
    return children;
}

std::vector<cXmlElement> cXmlElement::FindAll(std::string_view tag) const
{
    std::vector<cXmlElement> found;
    CollectByTag(*this, tag, found);
    return found;
}

cXmlElement cXmlElement::AppendChild(std::string_view tag, std::string_view text) const
{
    const cXmlElement child(m_pElement->getOwnerDocument()->createElement(CheckedName(tag).c_str()));
    child.SetElementText(text);
    child.MoveTo(*this);
    return child;
}

cXmlElement cXmlElement::AppendShallowCopy(cXmlElement source) const
{
    const cXmlElement copy = AppendChild(source.GetTag(), source.GetElementText());
    for (const cXmlAttribute& attribute : source.GetAttributes())
        copy.SetAttribute(attribute.m_Name, attribute.m_Value);
    return copy;
}

void cXmlElement::MoveTo(cXmlElement parent, cXmlElement before) const
{
    parent.m_pElement->insertBefore(m_pElement, before.m_pElement);
}

void cXmlElement::Detach() const
{
    if (const cXmlElement parent = GetParent())
        parent.m_pElement->removeChild(m_pElement);
}
