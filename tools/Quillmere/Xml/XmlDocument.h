#pragma once

#include "COMMON/Expression/AffordableXml.h"
#include "tools/Quillmere/Xml/XmlElement.h"

#include <memory>
#include <optional>
#include <unordered_map>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMNode;
XERCES_CPP_NAMESPACE_END

/// Where the start tag of an element stands in a text, both counted from 1, the column in characters.
struct cXmlPlace
{
    int m_Line = 0;
    int m_Column = 0;
};

/// An XML document, which owns all elements that were ever made in it. Moving it keeps their handles good.
class cXmlDocument
{
public:
    /// How deep elements may be nested in a text that is read: as deep as the game reads them, so that the editor
    /// opens, and its check points into, a script of which the game leaves out only what stands too deep.
    static constexpr int MAX_DEPTH = MAX_XML_DEPTH;

    /// A document of one empty element.
    explicit cXmlDocument(std::string_view rootTag);

    /// Throws a cFileException with that name for a text that is malformed, is too deep or too large, or declares
    /// entities. No other file is ever read on a text's behalf.
    static cXmlDocument Parse(std::string_view text, const CString& sourceName = "Script");

    cXmlElement GetRoot() const;

    /// Where an element stood in the text that the document was parsed from, or in the one that TakePlacesFrom
    /// gave it; nothing for an element made since.
    std::optional<cXmlPlace> GetPlace(cXmlElement element) const;

    /// Takes the places of a document of the same shape, as one parsed from the text that this one was saved as.
    void TakePlacesFrom(const cXmlDocument& sameShape);

private:
    struct cRelease
    {
        void operator()(xercesc::DOMDocument* document) const;
    };

    explicit cXmlDocument(xercesc::DOMDocument* document) : m_Document(document) {}

    std::unique_ptr<xercesc::DOMDocument, cRelease> m_Document;
    std::unordered_map<const xercesc::DOMNode*, cXmlPlace> m_Places;
};

/// The script text of an element and all below it: UTF-8, a tag a line, CR LF. Only elements and text are written.
CString WriteElementText(cXmlElement element);
