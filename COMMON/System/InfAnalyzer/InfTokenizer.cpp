#include "COMMON/System/InfAnalyzer/InfTokenizer.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Platform/Os/PathResolver.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/ItemPlace.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/RefusingDataFaults.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace
{
// Defines and includes may add this much to a text, and so much more for each byte of the files it is made of.
constexpr size_t BASE_EXPANSION = 2 << 20;
constexpr size_t EXPANSION_PER_SOURCE_BYTE = 16;

// What each use counts for besides its text, however short that is: looking it up takes time too.
constexpr size_t DEFINE_COST = 16;
constexpr size_t INCLUDE_COST = 64;

constexpr cByteSet WORD_ENDS(",[={};\r\n\t#");
constexpr cByteSet DIRECTIVE_ENDS("[={};\r\n\t #");
constexpr cByteSet DEFINE_VALUE_ENDS(";\r\n");
constexpr cByteSet LINE_ENDS("\r\n");
constexpr cByteSet NUMBER_BYTES("0123456789.");
constexpr cByteSet QUOTE("\"");

/// Everything else, bytes from 0x80 up included, is skipped between tokens.
bool IsVisible(char byte)
{
    return static_cast<signed char>(byte) > ' ';
}

bool StartsNumber(char byte)
{
    return NUMBER_BYTES.Contains(byte) || byte == '-';
}

/// Takes the longest start of the run that is a number; 0 if there is none.
float ToNumber(std::string_view run)
{
    double number = 0;
    const std::errc error = std::from_chars(run.data(), run.data() + run.size(), number, std::chars_format::fixed).ec;
    const bool isHuge = error == std::errc::result_out_of_range && run.find_first_of("123456789") < run.find('.');
    if (isHuge)
        number = (run.starts_with('-') ? -1 : 1) * std::numeric_limits<double>::infinity();
    return static_cast<float>(number);
}

/// The length of an exponent ("e" or "E", a sign or none, digits) at the start of the text; 0 if there is none.
size_t ExponentLength(std::string_view text)
{
    if (text.empty() || (text[0] != 'e' && text[0] != 'E'))
        return 0;
    const size_t digits = text.size() > 1 && (text[1] == '+' || text[1] == '-') ? 2 : 1;
    size_t end = digits;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    return end > digits ? end : 0;
}
} // namespace

bool cInfTokenizer::IsBareWord(std::string_view text)
{
    constexpr cByteSet TRIMMED(" \v\f");
    return !text.empty() && IsVisible(text.front()) && !StartsNumber(text.front()) && text.front() != '"' &&
           !TRIMMED.Contains(text.back()) && std::ranges::none_of(text, [](char c) { return WORD_ENDS.Contains(c); });
}

cInfTokenizer::cInfTokenizer(std::string_view text, CString fileName, CString includeDirectory)
    : m_FileName(std::move(fileName)),
      m_IncludeDirectory(std::move(includeDirectory)),
      m_Text(text),
      m_ExpansionLeft(BASE_EXPANSION + EXPANSION_PER_SOURCE_BYTE * text.size()),
      m_Sources{std::make_shared<const CString>(m_FileName)}
{
    // Its reports name it as this platform's user writes a path; the resolver takes either slash.
    m_FileName.Replace('\\', '/');
    m_Sources[0] = std::make_shared<const CString>(m_FileName);
}

CString cInfTokenizer::DescribePlace(cInfPlace place) const
{
    const CString& source = *m_Sources[place.m_Source];
    return source.IsEmpty() ? CStringFormat("Line %d", place.m_Line)
                            : CStringFormat("%s, line %d", source, place.m_Line);
}

bool cInfTokenizer::ReadToken(cInfToken& token)
{
    for (;;)
    {
        m_Text.TakeWhile([](char byte) { return !IsVisible(byte); });
        if (m_Text.IsAtEnd())
            return false;
        token.m_Place = m_Text.GetPlace();
        if (ReadElement(token))
            return true;
    }
}

bool cInfTokenizer::ReadElement(cInfToken& token)
{
    switch (const char byte = m_Text.Peek())
    {
    case '{':
        return ReadPunctuation(token, cInfToken::BlockStart);
    case '}':
        return ReadPunctuation(token, cInfToken::BlockEnd);
    case '=':
        return ReadPunctuation(token, cInfToken::Equals);
    case ',':
        return ReadPunctuation(token, cInfToken::Comma);
    case '"':
        return ReadQuotedString(token);
    case '[':
        return ReadSectionName(token);
    case '#':
        ReadDirective();
        return false;
    case ';':
        m_Text.TakeUntil(LINE_ENDS);
        return false;
    default:
        return StartsNumber(byte) ? ReadNumber(token) : ReadBareWord(token);
    }
}

bool cInfTokenizer::ReadPunctuation(cInfToken& token, cInfToken::eType type)
{
    m_Text.SkipByte();
    token.Type = type;
    return true;
}

bool cInfTokenizer::ReadQuotedString(cInfToken& token)
{
    m_Text.SkipByte();
    std::string text(m_Text.TakeUntil(QUOTE));
    if (m_Text.IsAtEnd())
        WarnOfUnclosedQuote(token.m_Place);
    m_Text.SkipByte();
    std::erase(text, '\n');
    token.Type = cInfToken::String;
    token.m_Text = std::move(text);
    return true;
}

bool cInfTokenizer::ReadSectionName(cInfToken& token)
{
    m_Text.SkipByte();
    token.Type = cInfToken::SectionName;
    token.m_Text = StringTrim(m_Text.TakeWhile([](char byte) { return byte != ']'; }));
    const bool isClosed = !m_Text.IsAtEnd();
    m_Text.SkipByte();
    if (!isClosed || m_Text.GetPlace().m_Line != token.m_Place.m_Line ||
        m_Text.GetPlace().m_Source != token.m_Place.m_Source)
        WarnOfLongSectionName(token.m_Place, m_Text.GetPlace());
    return true;
}

bool cInfTokenizer::ReadNumber(cInfToken& token)
{
    token.Type = cInfToken::Number;
    const std::string_view run = m_Text.TakeWhile([](char byte) { return NUMBER_BYTES.Contains(byte); }, 1);
    // A number has no exponent: 1e999 would be read as 1 and a key "e999" that takes the next item's name for its
    // equals sign, and the fault told lines later, of another item.
    if (const size_t exponent = ExponentLength(m_Text.PeekRest()); exponent > 0)
        throw cFileException(m_FileName,
                             CStringFormat("%s: %s%s is not a number the game can hold: a number is "
                                           "written in digits and a point, without an exponent",
                                           DescribePlace(token.m_Place), run, m_Text.PeekRest().substr(0, exponent)));
    token.m_Number = ToNumber(run);
    return true;
}

bool cInfTokenizer::ReadBareWord(cInfToken& token)
{
    CString word(m_Text.TakeUntil(WORD_ENDS));
    word.TrimRight();
    if (const std::string* value = FindDefine(word))
    {
        Expand(*value, DEFINE_COST, token.m_Place, false);
        return false;
    }
    token.Type = cInfToken::String;
    token.m_Text = std::move(word);
    return true;
}

void cInfTokenizer::ReadDirective()
{
    const std::string_view word = m_Text.TakeUntil(DIRECTIVE_ENDS, 1);
    m_Text.SkipByte();
    if (word == "#define")
        ReadDefine();
    else if (word == "#include")
        ReadInclude();
}

void cInfTokenizer::ReadDefine()
{
    m_Text.TakeWhile([](char byte) { return static_cast<signed char>(byte) < 'A'; });
    const CString name(m_Text.TakeUntil(DIRECTIVE_ENDS));

    // A line feed is left to begin the value, as it does behind a carriage return.
    if (!m_Text.IsAtEnd() && m_Text.Peek() != '\n')
        m_Text.SkipByte();
    m_Text.TakeWhile([](char byte) { return byte == '\r' || byte == '\t' || byte == ' '; });
    m_Defines[StringToUpper(name)] = m_Text.TakeUntil(DEFINE_VALUE_ENDS, 1);
}

void cInfTokenizer::ReadInclude()
{
    const cInfPlace place = m_Text.GetPlace();
    m_Text.TakeThrough('"');
    const CString name(m_Text.TakeThrough('"'));
    // Named as the including file writes it, at the line that asks for it.
    const auto describe = [&](const cFileException& error) {
        return DescribePlace(place) + ": #include \"" + name + "\" cannot be read: " + error.GetDetail();
    };
    const cInclude* include = nullptr;
    try
    {
        include = &LoadInclude(IsAbsoluteName(name) ? name : m_IncludeDirectory + name);
    }
    catch (const cFileOpenException& error)
    {
        throw cFileOpenException(m_FileName, describe(error));
    }
    catch (const cFileException& error)
    {
        throw cFileException(m_FileName, describe(error));
    }
    if (Encloses(include->m_Source, place.m_Source))
        throw cFileException(m_FileName, DescribePlace(place) + ": #include \"" + name + "\" reads " +
                                             *m_Sources[include->m_Source] +
                                             " again while it is being read, and so would never end");
    m_IncludedFrom[include->m_Source] = place.m_Source;
    Expand(include->m_Contents, INCLUDE_COST, {include->m_Source, 1}, true);
}

const std::string* cInfTokenizer::FindDefine(const CString& name) const
{
    if (m_Defines.empty())
        return nullptr;
    const auto found = m_Defines.find(StringToUpper(name));
    return found != m_Defines.end() ? &found->second : nullptr;
}

bool cInfTokenizer::Encloses(int source, int from) const
{
    for (int open = from; open >= 0; open = m_IncludedFrom[open])
        if (open == source)
            return true;
    return false;
}

const cInfTokenizer::cInclude& cInfTokenizer::LoadInclude(const CString& name)
{
    std::error_code ignored;
    // The file itself is source 0, whose text is borrowed; it is known by its path only to find that it includes
    // itself.
    if (m_Includes.empty() && !m_FileName.IsEmpty())
    {
        const std::filesystem::path self = std::filesystem::canonical(Os::ResolvePath(m_FileName), ignored);
        if (!self.empty())
            m_Includes.try_emplace(self.c_str());
    }
    const auto [entry, isNew] =
        m_Includes.try_emplace(std::filesystem::canonical(Os::ResolvePath(name), ignored).c_str());
    cInclude& include = entry->second;
    if (isNew)
    {
        cFile file(name, cFile::READ);
        include.m_Contents.resize(file.GetLength());
        include.m_Contents.resize(file.Read(include.m_Contents.data(), include.m_Contents.size()));
        include.m_Source = static_cast<int>(m_Sources.size());
        // Named as a player finds it, without the way up from the including file's folder.
        m_Sources.push_back(std::make_shared<const CString>(ShownFileName(name)));
        m_IncludedFrom.push_back(-1);
        m_ExpansionLeft += EXPANSION_PER_SOURCE_BYTE * include.m_Contents.size();
    }
    return include;
}

void cInfTokenizer::Expand(std::string_view text, size_t lookupCost, cInfPlace place, bool countsLines)
{
    const size_t cost = text.size() + lookupCost;
    if (cost >= m_ExpansionLeft)
        throw cFileException(m_FileName, "#define or #include expands without end");
    m_ExpansionLeft -= cost;
    m_Text.InsertText(text, place, countsLines);
}

void cInfTokenizer::WarnOfUnclosedQuote(cInfPlace place) const
{
    const CString text = DescribePlace(place) + ": this quote is never closed, and the rest of the text is its string.";
    cRefusingDataFaults::WarnOfCutText(m_FileName, text);
}

void cInfTokenizer::WarnOfLongSectionName(cInfPlace start, cInfPlace end) const
{
    CString endText = "the end of the text";
    if (!m_Text.IsAtEnd())
        endText = end.m_Source == start.m_Source ? CStringFormat("its ']' on line %d", end.m_Line)
                                                 : "its ']' on " + DescribePlace(end);
    const CString text = DescribePlace(start) + ": this section's name runs on to " + endText + ". Is a ']' missing?";
    // Run on to the end, it is a cut text's.
    if (m_Text.IsAtEnd())
        cRefusingDataFaults::WarnOfCutText(m_FileName, text);
    else
        WarningLog.WriteLine(text);
}
