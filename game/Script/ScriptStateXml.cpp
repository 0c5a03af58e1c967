#include "game/Script/ScriptStateXml.h"

#include "game/Script/ScriptTree.h"

#include <algorithm>
#include <bit>

namespace
{
using enum eScriptElement;

constexpr std::string_view LINE_END = "\r\n";
constexpr std::pair<char, std::string_view> ENTITIES[] = {
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\'', "&apos;"}, {'"', "&quot;"}};

/// The length of the UTF-8 sequence at the start of the text if XML reads it back unchanged, and otherwise 0.
size_t PlainLength(std::string_view text)
{
    constexpr char32_t SMALLEST_OF_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};

    const auto lead = static_cast<uint8_t>(text.front());
    const size_t length = std::countl_one(lead);
    if (length == 0)
        return lead >= ' ' ? 1 : 0;
    if (length == 1 || length >= std::size(SMALLEST_OF_LENGTH) || length > text.size())
        return 0;

    char32_t code = lead & (0x7F >> length);
    for (const char next : text.substr(1, length - 1))
    {
        if ((next & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (next & 0x3F);
    }
    const bool isCharacter =
        code < 0xD800 || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
    return code >= SMALLEST_OF_LENGTH[length] && isCharacter ? length : 0;
}

void AppendEscaped(std::string& xml, std::string_view text)
{
    while (!text.empty())
    {
        const auto* entity = std::ranges::find(ENTITIES, text.front(), &std::pair<char, std::string_view>::first);
        const size_t length = PlainLength(text);
        if (entity != std::end(ENTITIES))
            xml += entity->second;
        else if (length > 0)
            xml += text.substr(0, length);
        else
            xml += CStringFormat("&#%u;", static_cast<uint8_t>(text.front()));
        text.remove_prefix(std::max<size_t>(length, 1));
    }
}

void AppendParameters(std::string& xml, const cScriptParameters& parameters)
{
    xml += "<Parameters>\r\n";
    for (int index = 0; index < parameters.GetCount(); index += 2)
    {
        xml += "<Parameter Value=\"";
        AppendEscaped(xml, parameters[index + 1]);
        xml += "\">";
        AppendEscaped(xml, parameters[index]);
        xml += "</Parameter>\r\n";
    }
    xml += "</Parameters>\r\n";
}

bool EndsItsLine(eScriptElement kind)
{
    return kind == Commands || kind == Select || (cScriptNode::IsLeaf(kind) && kind != InitUnitScript);
}

void AppendChildren(std::string& xml, const cScriptNode& parent, const cScriptNode* resumeNode)
{
    for (const cScriptNode& node : parent)
    {
        if (!node.m_IsAlive)
            continue;
        const std::string_view name = ScriptElementName(node.m_Kind);
        xml += CStringFormat("<%s%s Lifetime=\"%i\" >", name, &node == resumeNode ? " CallScriptNode=\"1\" " : "",
                             node.m_Lifetime);
        AppendEscaped(xml, node.m_Text);
        if (node.m_Kind == Command || !cScriptNode::IsLeaf(node.m_Kind))
            xml += LINE_END;
        if (node.TakesParameters())
            AppendParameters(xml, node.m_Parameters);
        AppendChildren(xml, node, resumeNode);
        xml += CStringFormat("</%s>%s", name, EndsItsLine(node.m_Kind) ? LINE_END : "");
    }
}
} // namespace

CString GetStateXml(const cScriptTree& tree)
{
    std::string xml = "<Script>\r\n";
    AppendChildren(xml, tree.GetRoot(), tree.m_ResumeNode);
    return std::move(xml += "</Script>");
}
