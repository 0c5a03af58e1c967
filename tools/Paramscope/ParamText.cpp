#include "tools/Paramscope/ParamText.h"

#include "COMMON/Datatypes/Exception.h"
#include "tools/Paramscope/ParamParser.h"
#include "tools/Paramscope/Texts.h"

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

/// Counts its lines from 0, as the parser's errors do.
class cTextWriter
{
public:
    void WriteSection(int level, const cIASection& section)
    {
        for (const cIAItem& item : section.GetItems())
            WriteItem(level, item);
        for (const cIASection& child : section.GetSections())
        {
            WriteLine(level, "[" + Checked(child.GetName()) + "]");
            WriteLine(level, "{");
            WriteSection(level + 1, child);
            WriteLine(level, "}");
        }
    }

    CString m_Out;

private:
    void WriteItem(int level, const cIAItem& item)
    {
        CString line = Checked(item.GetName()) + " = ";
        const char* separator = "";
        for (const cIAValue& value : item)
        {
            line += std::exchange(separator, ", ");
            line += value.IsNumber() ? FormatNumber(value.GetFloat()) : "\"" + Checked(value.GetString()) + "\"";
        }
        WriteLine(level, line);
    }

    void WriteLine(int level, const CString& line)
    {
        m_Out += CString('\t', level) + line + "\r\n";
        ++m_Line;
    }

    /// The pane would take gigabytes for a line of megabytes, and the parser would refuse it anyway.
    const CString& Checked(const CString& text) const
    {
        if (text.GetLength() > cParamParser::MAX_TEXT_LENGTH)
            throw cSyntaxError(CStringFormat("%s%d", Texts::TEXT_TOO_LONG, m_Line));
        return text;
    }

    int m_Line = 0;
};
} // namespace

CString WriteParamText(const cIASection& root)
{
    cTextWriter writer;
    writer.WriteSection(0, root);
    return std::move(writer.m_Out);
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
