#include "COMMON/System/InfAnalyzer/InfTextWriter.h"

#include "COMMON/System/InfAnalyzer/InfTokenizer.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
constexpr const char* LINE_END = "\r\n";
/// A float holds about seven significant digits; more decimals than this only write noise.
constexpr int MAX_DECIMALS = 7;

CString Quoted(const CString& text)
{
    return "\"" + text + "\"";
}

CString FormatName(const CString& name)
{
    return cInfTokenizer::IsBareWord(name) ? name : Quoted(name);
}

CString FormatString(const CString& text)
{
    const std::string_view view = text;
    const bool isPlain = cInfTokenizer::IsBareWord(view) && view.front() >= 'A' &&
                         view.find_first_of(" 0123456789]") == std::string_view::npos;
    return isPlain ? text : Quoted(text);
}

CString FormatNumber(float number)
{
    // Written as "-inf" or "-nan", these would read back as a 0 and a key that swallows the next line.
    if (std::isnan(number))
        return "0";
    if (std::isinf(number))
        return (number < 0 ? "-1" : "1") + CString('0', std::numeric_limits<float>::max_exponent10 + 1);

    // The fewest decimals that read back as the same float: 10.4 is written so, not as its 10.3999996.
    for (int decimals = 0; decimals < MAX_DECIMALS; ++decimals)
    {
        const CString text = CStringFormat("%.*f", decimals, number);
        if (std::strtof(text.Str().c_str(), nullptr) == number)
            return decimals == 0 ? text : StringTrimZeros(text);
    }
    return StringTrimZeros(CStringFormat("%.*f", MAX_DECIMALS, number));
}

void WriteLine(CString& out, int indent, const CString& line)
{
    out += CString('\t', indent);
    out += line;
    out += LINE_END;
}

CString FormatItem(const cIAItem& item)
{
    CString line = FormatName(item.GetName()) + " = ";
    const char* separator = "";
    for (const cIAValue& value : item)
    {
        line += std::exchange(separator, ", ");
        line += value.IsNumber() ? FormatNumber(value.GetFloat()) : FormatString(value.GetString());
    }
    return line;
}

void WriteContents(CString& out, int indent, const cIASection& section)
{
    for (const cIAItem& item : section.GetItems())
        WriteLine(out, indent, FormatItem(item));
    out += LINE_END;

    for (const cIASection& child : section.GetSections())
    {
        WriteLine(out, indent, "[" + child.GetName() + "]");
        WriteLine(out, indent, "{");
        WriteContents(out, indent + 1, child);
        WriteLine(out, indent, "}");
    }
}
} // namespace

CString WriteInfText(const cIASection& root)
{
    CString text;
    WriteContents(text, 0, root);
    return text;
}
