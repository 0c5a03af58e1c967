#include "game/Script/ScriptStateXml.h"

#include "COMMON/Datatypes/CodePage1252.h"
#include "game/Script/ScriptTree.h"

#include <algorithm>

namespace
{
using enum eScriptElement;

constexpr std::string_view LINE_END = "\r\n";
constexpr std::pair<char, std::string_view> ENTITIES[] = {
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\'', "&apos;"}, {'"', "&quot;"}};

/// The text is in code page 1252 and the XML is read as UTF-8, so every byte beyond plain ASCII is written as the
/// character that it stands for.
void AppendEscaped(std::string& xml, std::string_view text)
{
    for (const char character : text)
    {
        const auto byte = static_cast<unsigned char>(character);
        const auto* entity = std::ranges::find(ENTITIES, character, &std::pair<char, std::string_view>::first);
        if (entity != std::end(ENTITIES))
            xml += entity->second;
        else if (byte >= ' ' && byte < 0x7F)
            xml += character;
        else
            xml += CStringFormat("&#%u;", static_cast<unsigned>(CodePage1252ToUnicode(byte)));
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
    return kind == Commands || kind == Select || (IsLeafStatement(kind) && kind != InitUnitScript);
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
        if (node.m_Kind == Command || !IsLeafStatement(node.m_Kind))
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
