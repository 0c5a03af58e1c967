#include "tools/Quillmere/Xml/XmlDocument.h"

#include "COMMON/Datatypes/Exception.h"
#include "tools/Quillmere/Xml/XmlText.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>

using namespace xercesc;

namespace
{
constexpr size_t MAX_ELEMENTS = 1'000'000;
constexpr size_t MAX_ATTRIBUTES = 4 * MAX_ELEMENTS;
constexpr size_t MAX_ATTRIBUTES_OF_ONE = 1024;

/// A parser for text from strangers.
class cWaryParser : public XercesDOMParser
{
public:
    explicit cWaryParser(CString sourceName) : m_SourceName(std::move(sourceName))
    {
        setErrorHandler(&m_Thrower);
        setCreateCommentNodes(false);
        setLoadExternalDTD(false);
        setDisableDefaultEntityResolution(true);
    }

    void startElement(const XMLElementDecl& declaration, unsigned int uriId, const XMLCh* prefix,
                      const RefVectorOf<XMLAttr>& attributes, XMLSize_t attributeCount, bool isEmpty,
                      bool isRoot) override
    {
        if (++m_Depth > cXmlDocument::MAX_DEPTH)
            throw cFileException(m_SourceName, "The elements are nested too deeply.");
        m_AttributeCount += attributeCount;
        if (++m_ElementCount > MAX_ELEMENTS || m_AttributeCount > MAX_ATTRIBUTES ||
            attributeCount > MAX_ATTRIBUTES_OF_ONE)
            throw cFileException(m_SourceName, "There are too many elements or attributes.");
        XercesDOMParser::startElement(declaration, uriId, prefix, attributes, attributeCount, isEmpty, isRoot);
    }

    void endElement(const XMLElementDecl& declaration, unsigned int uriId, bool isRoot, const XMLCh* prefix) override
    {
        --m_Depth;
        XercesDOMParser::endElement(declaration, uriId, isRoot, prefix);
    }

    /// The game reads a CDATA section as part of the element's text, so it must survive as that.
    void docCharacters(const XMLCh* characters, XMLSize_t length, bool) override
    {
        XercesDOMParser::docCharacters(characters, length, false);
    }

    void docPI(const XMLCh*, const XMLCh*) override {}

    /// Entities and default attributes, which can reach other files or multiply the text, are declared in there.
    void startIntSubset() override
    {
        throw cFileException(m_SourceName, "A document type with declarations of its own is not accepted.");
    }

private:
    HandlerBase m_Thrower;
    CString m_SourceName;
    int m_Depth = 0;
    size_t m_ElementCount = 0;
    size_t m_AttributeCount = 0;
};

CString Escape(CString text)
{
    constexpr std::pair<std::string_view, std::string_view> REPLACEMENTS[] = {
        {"\n", " "}, {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"'", "&apos;"}, {"\"", "&quot;"}};
    for (const auto& [from, to] : REPLACEMENTS)
        text.Replace(from, to);
    return text.Trim();
}

void AppendElementText(cXmlElement element, CString& text)
{
    text += "<" + element.GetTag();
    for (const cXmlAttribute& attribute : element.GetAttributes())
        text += " " + attribute.m_Name + "=\"" + Escape(attribute.m_Value) + "\"";
    text += ">\r\n";
    for (DOMNode* node = element.GetNode()->getFirstChild(); node; node = node->getNextSibling())
    {
        if (node->getNodeType() == DOMNode::ELEMENT_NODE)
            AppendElementText(cXmlElement(static_cast<DOMElement*>(node)), text);
        else if (node->getNodeType() == DOMNode::TEXT_NODE)
            text += Escape(FromXmlText(node->getNodeValue()));
    }
    text += "</" + element.GetTag() + ">\r\n";
}
} // namespace

cXmlDocument::cXmlDocument(std::string_view rootTag)
{
    StartXmlLibrary();
    m_Document.reset(
        DOMImplementation::getImplementation()->createDocument(nullptr, ToXmlText(rootTag).c_str(), nullptr));
}

cXmlDocument cXmlDocument::Parse(std::string_view text, const CString& sourceName)
{
    StartXmlLibrary();
    try
    {
        cWaryParser parser(sourceName);
        parser.parse(MemBufInputSource(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "Script"));
        cXmlDocument document(parser.adoptDocument());
        if (!document.m_Document || !document.GetRoot())
            throw cFileException(sourceName, "It holds no element.");
        return document;
    }
    catch (const SAXParseException& error)
    {
        throw cFileException(sourceName,
                             CStringFormat("Line %i: %s", error.getLineNumber(), FromXmlText(error.getMessage())));
    }
    catch (const XMLException& error)
    {
        throw cFileException(sourceName, FromXmlText(error.getMessage()));
    }
    catch (const DOMException& error)
    {
        throw cFileException(sourceName, FromXmlText(error.getMessage()));
    }
}

cXmlElement cXmlDocument::GetRoot() const
{
    return cXmlElement(m_Document->getDocumentElement());
}

void cXmlDocument::cRelease::operator()(DOMDocument* document) const
{
    document->release();
}

CString WriteElementText(cXmlElement element)
{
    CString text;
    AppendElementText(element, text);
    return text;
}
