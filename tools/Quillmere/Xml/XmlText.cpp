#include "tools/Quillmere/Xml/XmlText.h"

#include <algorithm>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>

namespace
{
constexpr char16_t FIRST_NON_ASCII = 0x80;
constexpr char UTF_8[] = "UTF-8";

struct cXmlLibrary
{
    cXmlLibrary() { xercesc::XMLPlatformUtils::Initialize(); }
    ~cXmlLibrary() { xercesc::XMLPlatformUtils::Terminate(); }
};

bool IsAscii(std::u16string_view text)
{
    return std::ranges::all_of(text, [](char16_t character) { return character < FIRST_NON_ASCII; });
}
} // namespace

void StartXmlLibrary()
{
    static const cXmlLibrary library;
}

std::u16string ToXmlText(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const XMLByte*>(text.data());
    std::u16string widened(bytes, bytes + text.size());
    if (IsAscii(widened))
        return widened;

    StartXmlLibrary();
    try
    {
        return xercesc::TranscodeFromStr(bytes, text.size(), UTF_8).str();
    }
    catch (const xercesc::XMLException&)
    {
        return widened;
    }
}

CString FromXmlText(const char16_t* text)
{
    const std::u16string_view wide = text ? text : u"";
    if (IsAscii(wide))
        return std::string(wide.begin(), wide.end());

    StartXmlLibrary();
    return reinterpret_cast<const char*>(xercesc::TranscodeToStr(text, UTF_8).str());
}
