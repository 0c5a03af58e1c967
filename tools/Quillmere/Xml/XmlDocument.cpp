#include "tools/Quillmere/Xml/XmlDocument.h"

#include "COMMON/Datatypes/Exception.h"
#include "tools/Quillmere/Xml/XmlText.h"

#include <algorithm>
#include <vector>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/sax/Locator.hpp>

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
    /// Where each element's start tag ends.
    struct cTagEnd
    {
        const DOMNode* m_Element;
        cXmlPlace m_Place;
    };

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
        const Locator* locator = getScanner()->getLocator();
        m_TagEnds.push_back(
            {getCurrentNode(),
             {static_cast<int>(locator->getLineNumber()), static_cast<int>(locator->getColumnNumber())}});
    }

    const std::vector<cTagEnd>& GetTagEnds() const { return m_TagEnds; }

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
    std::vector<cTagEnd> m_TagEnds;
};

bool IsFirstByteOfCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

/// Finds the '<' before the place where a start tag ends, and its place. The parser counts columns in characters.
class cTextPlaces
{
public:
    explicit cTextPlaces(std::string_view text) : m_Text(text)
    {
        m_LineStarts.push_back(0);
        for (size_t i = 0; i < text.size(); ++i)
        {
            if (text[i] == '\n')
                m_LineStarts.push_back(i + 1);
        }
    }

    cXmlPlace FindTagStart(cXmlPlace tagEnd) const
    {
        const size_t end = ToOffset(tagEnd);
        const size_t start = m_Text.rfind('<', end == 0 ? 0 : end - 1);
        return start == std::string_view::npos ? tagEnd : ToPlace(start);
    }

private:
    size_t ToOffset(cXmlPlace place) const
    {
        const size_t line = std::clamp<size_t>(place.m_Line, 1, m_LineStarts.size()) - 1;
        size_t offset = m_LineStarts[line];
        for (int column = 1; column < place.m_Column && offset < m_Text.size(); ++column)
        {
            ++offset;
            while (offset < m_Text.size() && !IsFirstByteOfCharacter(m_Text[offset]))
                ++offset;
        }
        return offset;
    }

    cXmlPlace ToPlace(size_t offset) const
    {
        const auto next = std::ranges::upper_bound(m_LineStarts, offset);
        const size_t lineStart = *(next - 1);
        const auto characters =
            std::ranges::count_if(m_Text.substr(lineStart, offset - lineStart), IsFirstByteOfCharacter);
        return {static_cast<int>(next - m_LineStarts.begin()), static_cast<int>(characters) + 1};
    }

    std::string_view m_Text;
    std::vector<size_t> m_LineStarts;
};

void TakePlaces(const DOMElement* from, const DOMElement* to,
                const std::unordered_map<const DOMNode*, cXmlPlace>& places,
                std::unordered_map<const DOMNode*, cXmlPlace>& into)
{
    for (; from && to; from = from->getNextElementSibling(), to = to->getNextElementSibling())
    {
        if (const auto found = places.find(from); found != places.end())
            into[to] = found->second;
        TakePlaces(from->getFirstElementChild(), to->getFirstElementChild(), places, into);
    }
}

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
        const cTextPlaces places(text);
        for (const auto& [element, tagEnd] : parser.GetTagEnds())
            document.m_Places[element] = places.FindTagStart(tagEnd);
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

std::optional<cXmlPlace> cXmlDocument::GetPlace(cXmlElement element) const
{
    const auto found = m_Places.find(element.GetNode());
    return found != m_Places.end() ? std::optional(found->second) : std::nullopt;
}

void cXmlDocument::TakePlacesFrom(const cXmlDocument& sameShape)
{
    std::unordered_map<const DOMNode*, cXmlPlace> places;
    TakePlaces(sameShape.m_Document->getDocumentElement(), m_Document->getDocumentElement(), sameShape.m_Places,
               places);
    m_Places = std::move(places);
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
