#include "tools/Paramscope/ParamText.h"

#include "COMMON/Datatypes/Exception.h"
#include "tools/Paramscope/ParamParser.h"

#include <limits>
#include <utility>

namespace
{
CString FormatNumber(float number)
{
    using cLimits = std::numeric_limits<float>;
    for (int digits = cLimits::digits10;; ++digits)
    {
        CString text = CStringFormat("%.*g", digits, number);
        if (digits == cLimits::max_digits10 || static_cast<float>(StringToDouble(text)) == number)
            return text;
    }
}

void WriteLine(CString& out, int level, const CString& line)
{
    out += CString('\t', level) + line + "\r\n";
}

void WriteItemText(CString& out, int level, const cIAItem& item)
{
    CString line = item.GetName() + " = ";
    const char* separator = "";
    for (const cIAValue& value : item)
    {
        line += std::exchange(separator, ", ");
        line += value.IsNumber() ? FormatNumber(value.GetFloat()) : "\"" + value.GetString() + "\"";
    }
    WriteLine(out, level, line);
}

void WriteSectionText(CString& out, int level, const cIASection& section)
{
    for (const cIAItem& item : section.GetItems())
        WriteItemText(out, level, item);
    for (const cIASection& child : section.GetSections())
    {
        WriteLine(out, level, "[" + child.GetName() + "]");
        WriteLine(out, level, "{");
        WriteSectionText(out, level + 1, child);
        WriteLine(out, level, "}");
    }
}
} // namespace

CString WriteParamText(const cIASection& root)
{
    CString text;
    WriteSectionText(text, 0, root);
    return text;
}

bool ReadsBackDifferently(std::string_view text, const cIASection& root)
try
{
    cIASection parsed;
    cParamParser(ToParserLineEnds(text)).ParseAll(parsed);
    return parsed != root;
}
catch (const cSyntaxError&)
{
    return false;
}

CString ToPaneLineEnds(CString text)
{
    text.Replace("\r\n", "\n");
    return text;
}

CString ToParserLineEnds(CString text)
{
    text = ToPaneLineEnds(std::move(text));
    text.Replace("\n", "\r\n");
    return text;
}
