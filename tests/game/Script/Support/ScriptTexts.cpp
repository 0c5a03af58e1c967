#include "tests/game/Script/Support/ScriptTexts.h"

#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Nomfc/CString.h"
#include "tests/Support/Sandbox.h"

#include <zlib.h>

namespace ScriptTexts
{
namespace
{
std::string Command(const std::string& content, int lifetime = 1)
{
    return Element("Command Lifetime='" + std::to_string(lifetime) + "'", content);
}
} // namespace

std::string Element(const std::string& nameAndAttributes, const std::string& content)
{
    return "<" + nameAndAttributes + ">" + content + "</" + nameAndAttributes.substr(0, nameAndAttributes.find(' ')) +
           ">";
}

std::string Expression(std::string text)
{
    CString escaped(std::move(text));
    escaped.Replace("<", "&lt;");
    escaped.Replace("'", "&quot;");
    return escaped.Str();
}

std::string Parameter(const std::string& name, const std::string& expression)
{
    return Element("Parameter Value='" + Expression(expression) + "'", name);
}

std::string Condition(const std::string& expression, const std::string& nested)
{
    return Element("Condition", Expression(expression) + nested);
}

std::string Say(const std::string& word, int lifetime)
{
    return Log("'" + word + "'", lifetime);
}

std::string Log(const std::string& expression, int lifetime)
{
    return Command("Log" + Parameter("Text", expression), lifetime);
}

std::string Set(const std::string& variable, const std::string& expression, int lifetime)
{
    return Command("Set" + Parameter("Variable", variable) + Parameter("Value", expression), lifetime);
}

std::string StartTimer(const std::string& name, int limit)
{
    return Command("StartTimer" + Parameter("TimerID", "'" + name + "'") +
                   Parameter("MaxValue", std::to_string(limit)));
}

std::string Destruct(const std::string& name)
{
    return Command("Destruct" + Parameter("EntityID", "'" + name + "'"));
}

void WriteScript(const std::string& name, const std::string& elements)
{
    Testing::WriteFile(name, Element("Script", elements));
}

std::string Compressed(const std::string& xml)
{
    std::vector<Bytef> packed(compressBound(xml.size()));
    uLongf size = packed.size();
    compress(packed.data(), &size, reinterpret_cast<const Bytef*>(xml.data()), xml.size());

    cByteWriter writer;
    writer.Write(static_cast<uint32_t>(xml.size()));
    writer.WriteArray(std::span(packed).first(size));
    return std::string(AsText(writer.GetBytes()));
}

} // namespace ScriptTexts
