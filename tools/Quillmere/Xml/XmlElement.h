#pragma once

#include "COMMON/Nomfc/CString.h"

#include <vector>
#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

struct cXmlAttribute
{
    CString m_Name;
    CString m_Value;

    bool operator==(const cXmlAttribute&) const = default;
};

/// A handle to an element of a cXmlDocument, passed by value like a pointer. The document owns every element, detached
/// ones too, so a handle is good for as long as its document lives. All texts are UTF-8.
///
/// An empty handle reads as an element with no name, text, attributes or relatives; it must not be changed.
class cXmlElement
{
public:
    cXmlElement() = default;
    explicit cXmlElement(xercesc::DOMElement* element) : m_pElement(element) {}

    explicit operator bool() const { return m_pElement != nullptr; }
    bool operator==(const cXmlElement&) const = default;

    CString GetTag() const;

    /// The element's own text: its direct text children joined, line feeds as blanks, trimmed.
    CString GetElementText() const;

    /// These two ignore case.
    bool TagIs(std::string_view tag) const;
    bool TextIs(std::string_view text) const;

    /// Replaces all pieces of the element's own text by one.
    void SetElementText(std::string_view text) const;

    /// Empty if there is none.
    CString GetAttribute(std::string_view name) const;
    bool HasAttribute(std::string_view name) const;
    std::vector<cXmlAttribute> GetAttributes() const;

    /// Throws a cException for a name that XML does not allow.
    void SetAttribute(std::string_view name, std::string_view value) const;
    void RemoveAttribute(std::string_view name) const;

    /// These give an empty handle where there is no such element.
    cXmlElement GetParent() const;
    cXmlElement GetPreviousSibling() const;
    cXmlElement GetNextSibling() const;

    /// The child elements as they are now, so the caller may remove some while it walks them.
    std::vector<cXmlElement> GetChildren() const;

    /// The elements at any depth below this one that have exactly that tag, in document order.
    std::vector<cXmlElement> FindAll(std::string_view tag) const;

    /// Creates an element as the last child. Throws a cException for a tag that XML does not allow.
    cXmlElement AppendChild(std::string_view tag, std::string_view text = {}) const;

    /// Appends an element with the tag, own text and attributes of one from any document, but without its children.
    cXmlElement AppendShallowCopy(cXmlElement source) const;

    /// Moves the element with all that it holds into a parent of the same document: before one of its children, or
    /// last.
    void MoveTo(cXmlElement parent, cXmlElement before) const;
    void MoveTo(cXmlElement parent) const { MoveTo(parent, cXmlElement()); }

    /// Takes the element out of its parent, if it has one.
    void Detach() const;

    xercesc::DOMElement* GetNode() const { return m_pElement; }

private:
    xercesc::DOMElement* m_pElement = nullptr;
};

/// Whether an element or an attribute may have this name.
bool IsXmlName(std::string_view name);
