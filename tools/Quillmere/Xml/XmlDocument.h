#pragma once

#include "tools/Quillmere/Xml/XmlElement.h"

#include <memory>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
XERCES_CPP_NAMESPACE_END

/// An XML document, which owns all elements that were ever made in it. Moving it keeps their handles good.
class cXmlDocument
{
public:
    /// How deep elements may be nested in a text that is read.
    static constexpr int MAX_DEPTH = 256;

    /// A document of one empty element.
    explicit cXmlDocument(std::string_view rootTag);

    /// Throws a cFileException with that name for a text that is malformed, is too deep or too large, or declares
    /// entities. No other file is ever read on a text's behalf.
    static cXmlDocument Parse(std::string_view text, const CString& sourceName = "Script");

    cXmlElement GetRoot() const;

private:
    struct cRelease
    {
        void operator()(xercesc::DOMDocument* document) const;
    };

    explicit cXmlDocument(xercesc::DOMDocument* document) : m_Document(document) {}

    std::unique_ptr<xercesc::DOMDocument, cRelease> m_Document;
};

/// The script text of an element and all below it: UTF-8, a tag a line, CR LF. Only elements and text are written.
CString WriteElementText(cXmlElement element);
