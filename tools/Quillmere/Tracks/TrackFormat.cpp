#include "tools/Quillmere/Tracks/TrackFormat.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/StringHelper.h"

#include <algorithm>

namespace
{
constexpr std::string_view ARRAY_WORD = "Array";
constexpr cTrackFormat NUMBER_FORMAT = {"Number", KEY_TAG_FLOAT, 1};
constexpr cTrackFormat COMPOUND_FORMATS[] = {{"argb", KEY_TAG_RGB, 4},
                                             {"frgb", KEY_TAG_FRGB, 3},
                                             {"frgba", KEY_TAG_FRGBA, 4},
                                             {"vec3", KEY_TAG_VEC3, 3},
                                             {"vec4", KEY_TAG_VEC4, 4}};

cTrackFormat FindFixedFormat(std::string_view word)
{
    for (const cTrackFormat& format : COMPOUND_FORMATS)
    {
        if (StringEqualsNoCase(word, format.m_TypeWord))
            return format;
    }
    return NUMBER_FORMAT;
}
} // namespace

cTrackFormat cTrackFormat::Of(cXmlElement item)
{
    const CString word = item.GetAttribute("Type");
    const int countWithTime = StringToInt(item.GetAttribute("ValueCount"));
    const bool isCounted = countWithTime > 0;

    const cTrackFormat fixed = FindFixedFormat(word);
    if (!StringEqualsNoCase(word, ARRAY_WORD) && (!isCounted || countWithTime - 1 == fixed.m_nValueCount))
        return fixed;
    const int count = isCounted ? countWithTime - 1 : static_cast<int>(ReadKeyComponents(item).size());
    return {ARRAY_WORD, KEY_TAG_ARRAY, count};
}

CString cTrackFormat::PrintComponents(std::span<const double> values) const
{
    CString text;
    for (const double value : values)
    {
        if (!text.IsEmpty())
            text += ',';
        text += HoldsBytes() ? CStringFormat("%3i", FloatToInt(value)) : PrintKeyNumber(value);
    }
    return text;
}

CString PrintKeyNumber(double number)
{
    // Scaling there and back can leave a zero just below itself.
    const CString text = CStringFormat("%5.4f", number);
    return text == "-0.0000" ? text.Mid(1) : text;
}

double ReadKeyTime(cXmlElement item)
{
    return StringToDouble(item.GetAttribute("Value"));
}

std::vector<double> ReadKeyComponents(cXmlElement item)
{
    const CString text = item.GetAttribute("Value");
    std::vector<double> components;
    for (int comma = text.Find(','); comma >= 0; comma = text.Find(',', comma + 1))
        components.push_back(StringToDouble(text.View().substr(comma + 1)));
    if (components.empty())
        components.push_back(StringToDouble(text));
    return components;
}
