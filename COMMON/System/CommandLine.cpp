#include "COMMON/System/CommandLine.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/Logs.h"

#include <algorithm>
#include <cctype>

namespace
{
constexpr size_t NOT_FOUND = std::string_view::npos;

CString Lowered(CString text)
{
    text.MakeLower();
    return text;
}

bool IsBlank(char character)
{
    return character == ' ' || character == '\t';
}

bool IsNameCharacter(char character)
{
    return std::isalnum(static_cast<unsigned char>(character)) || character == '_';
}

/// Whether a value that begins with '/' is a path from the root rather than the next switch. A switch's name, up to
/// a blank or its '=', is made of letters, digits and '_'; a path's first word holds a further '/' or a character
/// such as '.' that no name holds. A doubled slash, as in the lobby's "//client", starts a switch.
bool IsPathFromRoot(std::string_view value)
{
    const std::string_view firstWord = value.substr(1, value.find_first_of(" \t=") - 1);
    return !firstWord.empty() && firstWord.front() != '/' && !std::ranges::all_of(firstWord, IsNameCharacter);
}

/// The text between the first two double quotes, or all of it without any.
CString Unquoted(const CString& text)
{
    std::string_view value = text.Str();
    const size_t quote = value.find('"');
    if (quote == NOT_FOUND)
        return text;
    value.remove_prefix(quote + 1);
    return CString(value.substr(0, value.find('"')));
}
} // namespace

void cCommandLine::SetArguments(int argc, const char* const* argv)
{
    m_Arguments.Empty();
    for (int i = 1; i < argc; ++i)
    {
        if (i > 1)
            m_Arguments += ' ';
        m_Arguments += argv[i];
    }
}

bool cCommandLine::HasOption(const CString& name) const
{
    return FindOption(name) != NOT_FOUND;
}

CString cCommandLine::GetOptionText(const CString& name, bool quoted) const
{
    std::string_view rest = GetText();
    const size_t option = FindOption(name);
    if (option != NOT_FOUND)
    {
        // A name may end in the blank itself, as one that must not match a longer switch does.
        const std::string_view afterName = rest.substr(option + 1 + name.GetLength());
        const bool spaced = name.Str().ends_with(' ') || (!afterName.empty() && IsBlank(afterName.front()));
        if (CString value; spaced && ReadSpacedValue(afterName, value))
            return quoted ? Unquoted(value) : value;
    }
    const size_t equals = rest.find('=', option);
    if (equals == NOT_FOUND)
    {
        if constexpr (BRELLOMONT_DEBUG_BUILD)
            LogAssertion(option == NOT_FOUND ? "Commandline not found!" : "Commandline has no value!");
        return {};
    }
    rest.remove_prefix(equals + 1);

    // A shell takes the quotes away, so a value that should have them may arrive without.
    const size_t quote = quoted ? rest.find('"') : NOT_FOUND;
    if (quote != NOT_FOUND)
        rest.remove_prefix(quote + 1);

    CString value(rest.substr(0, rest.find(quote != NOT_FOUND ? '"' : '/')));
    value.Trim();
    return value;
}

int cCommandLine::GetOptionInt(const CString& name) const
{
    return StringToInt(GetOptionText(name));
}

float cCommandLine::GetOptionFloat(const CString& name) const
{
    return StringToFloat(GetOptionText(name));
}

bool cCommandLine::ReadSpacedValue(std::string_view afterName, CString& value)
{
    const size_t start = afterName.find_first_not_of(" \t");
    if (start == NOT_FOUND || afterName[start] == '=')
        return false;
    afterName.remove_prefix(start);
    // Up to the next switch: a value of its own may hold blanks and slashes, as a path does.
    const std::string_view candidate = afterName.substr(0, afterName.find(" /"));
    if (candidate.front() == '/' && !IsPathFromRoot(candidate))
        return false;
    value = CString(candidate);
    value.Trim();
    return true;
}

size_t cCommandLine::FindOption(const CString& name) const
{
    return std::string_view(Lowered(GetText())).find(Lowered("/" + name));
}
