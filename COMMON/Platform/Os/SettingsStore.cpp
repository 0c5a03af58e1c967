#include "COMMON/Platform/Os/SettingsStore.h"

#include "COMMON/Platform/Os/Directories.h"
#include "COMMON/Platform/Os/SafeFile.h"

#include <fstream>

namespace Os
{
namespace
{
/// Each of these characters is written as a back slash and the letter at the same place below.
constexpr std::string_view ESCAPED = "\\\n\r=";
constexpr std::string_view ESCAPE_LETTERS = "\\nre";

std::string Escape(std::string_view text)
{
    std::string escaped;
    for (const char c : text)
    {
        if (const size_t index = ESCAPED.find(c); index != ESCAPED.npos)
            escaped += {'\\', ESCAPE_LETTERS[index]};
        else
            escaped += c;
    }
    return escaped;
}

std::string Unescape(std::string_view text)
{
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const size_t index = text[i] == '\\' && i + 1 < text.size() ? ESCAPE_LETTERS.find(text[i + 1]) : text.npos;
        plain += index != text.npos ? ESCAPED[index] : text[i];
        i += index != text.npos;
    }
    return plain;
}
} // namespace

cSettingsStore::cSettingsStore(std::string_view name) : m_Path(SettingsDirectory() / (std::string(name) + ".conf"))
{
    std::ifstream file(m_Path, std::ios::binary);
    for (std::string line; std::getline(file, line);)
    {
        if (line.ends_with('\r'))
            line.pop_back();
        if (const size_t equals = line.find('='); equals != line.npos)
            Set(Unescape(line.substr(0, equals)), Unescape(line.substr(equals + 1)));
    }
}

std::optional<std::string> cSettingsStore::Find(std::string_view key) const
{
    const auto found = m_Values.find(key);
    return found != m_Values.end() ? std::optional(found->second) : std::nullopt;
}

void cSettingsStore::Set(std::string_view key, std::string_view value)
{
    m_Values.insert_or_assign(std::string(key), std::string(value));
}

void cSettingsStore::Save() const
{
    std::string text;
    for (const auto& [key, value] : m_Values)
        text += Escape(key) + '=' + Escape(value) + '\n';

    std::filesystem::create_directories(m_Path.parent_path());
    ReplaceFile(m_Path, text);
}
} // namespace Os
