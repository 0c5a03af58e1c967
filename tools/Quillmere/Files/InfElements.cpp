#include "tools/Quillmere/Files/InfElements.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/InfAnalyzer/InfTokenizer.h"
#include "tools/Quillmere/Files/CodePage.h"
#include "tools/Quillmere/Xml/Vocabulary.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <zlib.h>

namespace
{
/// For example "s4 n1 n3 #1C291CA3": each value's kind and length, then a checksum of the whole "Value".
constexpr std::string_view LAYOUT_ATTRIBUTE = "ValueLayout";
constexpr char STRING_MARK = 's';
constexpr char NUMBER_MARK = 'n';

constexpr const char* LINE_END = "\r\n";
constexpr int INDENT_STEP = 2;
constexpr int USUAL_DECIMALS = 6;

CString ChecksumOf(std::string_view value)
{
    return CStringFormat("#%08X", crc32_z(0, reinterpret_cast<const Bytef*>(value.data()), value.size()));
}

/// With as many decimals as it takes to be read back as the same number.
CString NumberText(float number)
{
    // The text form has no words for these, but a number beyond the range is read as infinite.
    if (std::isnan(number))
        return "0";
    if (std::isinf(number))
        return CStringFormat("%f", std::copysign(2.0 * std::numeric_limits<float>::max(), number));

    if (static_cast<float>(FloatToInt(number)) == number)
        return ToString(FloatToInt(number));
    for (int decimals = USUAL_DECIMALS;; ++decimals)
    {
        const CString text = CStringFormat("%." + ToString(decimals) + "f", number);
        if (static_cast<float>(StringToDouble(text)) == number)
            return text;
    }
}

const char* TypeOf(const cIAItem& item)
{
    if (item.HasValue(0) && !item.IsNumber(0))
        return "String";
    switch (item.GetValueCount())
    {
    case 1:
        return "Number";
    case 3:
        return StringEqualsNoCase(item.GetName(), "color") ? "frgb" : "vec3";
    case 4:
        return StringEqualsNoCase(item.GetName(), "rot") ? "vec4" : "argb";
    default:
        return "Array";
    }
}

void ItemToElement(const cIAItem& item, cXmlElement section)
{
    CString joined;
    CString layout;
    for (const cIAValue& value : item)
    {
        const CString text = value.IsNumber() ? NumberText(value.GetFloat()) : CodePageToUtf8(value.GetString());
        joined += layout.IsEmpty() ? text : "," + text;
        layout += CStringFormat("%c%i ", value.IsNumber() ? NUMBER_MARK : STRING_MARK, text.GetLength());
    }

    const cXmlElement element = section.AppendChild("Item", CodePageToUtf8(item.GetName()));
    element.SetAttribute(VALUE_ATTRIBUTE, joined);
    element.SetAttribute("ValueCount", ToString(item.GetValueCount()));
    element.SetAttribute(TYPE_ATTRIBUTE, TypeOf(item));
    if (item.GetValueCount() > 1 && std::ranges::any_of(item, &cIAValue::IsString))
        element.SetAttribute(LAYOUT_ATTRIBUTE, layout + ChecksumOf(joined));
}

/// Only a bare word can hold a double quote.
CString StringText(const CString& text)
{
    return text.Contains("\"") && cInfTokenizer::IsBareWord(text) ? text : "\"" + text + "\"";
}

CString ValuesByLayout(const CString& joined, const CString& layout)
{
    CString values;
    int position = 0;
    for (const CString& entry : StringSplitWords(layout.SpanExcluding("#")))
    {
        const CString text = joined.Mid(position, StringToInt(entry.Mid(1)));
        if (position > 0)
            values += ',';
        values += entry[0] == STRING_MARK ? StringText(text) : text;
        position += text.GetLength() + 1;
    }
    return values;
}

CString ValuesText(cXmlElement item)
{
    const CString value = item.GetAttribute(VALUE_ATTRIBUTE);
    const CString layout = item.GetAttribute(LAYOUT_ATTRIBUTE);
    if (layout.EndsWith(ChecksumOf(value)))
        return ValuesByLayout(value, layout);

    // An item with nothing behind its '=' would take the next key for its value.
    const bool isString =
        StringEqualsNoCase(item.GetAttribute(TYPE_ATTRIBUTE), "string") || StringTrim(value).IsEmpty();
    return isString ? StringText(value) : value;
}

bool IsTreeStateName(std::string_view name)
{
    return StringEqualsNoCase(name, EXPANDED_ATTRIBUTE) || StringEqualsNoCase(name, SELECTED_ATTRIBUTE);
}

class cInfWriter
{
public:
    void Write(cXmlElement element)
    {
        const CString name = element.GetElementText();
        if (name == "#include")
            WriteLine("#include \"" + element.GetAttribute(VALUE_ATTRIBUTE) + "\"");
        else if (element.TagIs("section"))
            WriteSection(element, name);
        else if (element.TagIs("item"))
            WriteItem(element, name);
        else
            WriteChildren(element);
    }

    CString m_Text;

private:
    CString Indent() const { return CString(' ', m_Indent); }
    void WriteLine(const CString& line) { m_Text += Indent() + line + LINE_END; }

    void WriteChildren(cXmlElement element)
    {
        for (const cXmlElement child : element.GetChildren())
            Write(child);
    }

    void WriteItem(cXmlElement item, const CString& key)
    {
        const bool isBare = cInfTokenizer::IsBareWord(Utf8ToCodePage(key));
        if (!IsTreeStateName(key))
            WriteLine((isBare ? key : StringText(key)) + " = " + ValuesText(item));
    }

    void WriteSection(cXmlElement section, const CString& name)
    {
        const bool wasInSection = std::exchange(m_IsInSection, true);
        if (name == "Root" && !wasInSection)
            WriteChildren(section);
        else
            WriteBlock(section, name);
        m_IsInSection = wasInSection;
    }

    void WriteBlock(cXmlElement section, const CString& name)
    {
        m_Text += CString(LINE_END) + LINE_END;
        WriteLine("[" + name + "]");
        WriteLine("{");
        for (const cXmlAttribute& attribute : section.GetAttributes())
        {
            if (!IsTreeStateName(attribute.m_Name))
                WriteLine(" " + attribute.m_Name + " = " + (attribute.m_Value.IsEmpty() ? "\"\"" : attribute.m_Value));
        }
        m_Indent += INDENT_STEP;
        WriteChildren(section);
        m_Indent -= INDENT_STEP;
        m_Text += LINE_END + Indent() + "}";
    }

    int m_Indent = 0;
    bool m_IsInSection = false;
};
} // namespace

cXmlDocument ReadInfFile(const CString& path)
{
    const cInfAnalyzer file(path, cInfLoadOptions::ForTool());
    cXmlDocument document("InfoFile");
    document.GetRoot().SetElementText(path);
    SectionToElements(file.GetRootSection(), document.GetRoot());
    return document;
}

void SectionToElements(const cIASection& section, cXmlElement parent)
{
    const cXmlElement element = parent.AppendChild("Section", CodePageToUtf8(section.GetName()));
    for (const cIAItem& item : section.GetItems())
        ItemToElement(item, element);
    for (const cIASection& child : section.GetSections())
        SectionToElements(child, element);
}

CString ElementToInfText(cXmlElement element)
{
    cInfWriter writer;
    writer.Write(element);
    return Utf8ToCodePage(writer.m_Text);
}
