#include "COMMON/Nomfc/CString.h"

#include "COMMON/Nomfc/Formatter.h"

#include <algorithm>
#include <array>
#include <ostream>

namespace
{
constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";

struct cCaseTables
{
    std::array<char, 256> m_Upper{};
    std::array<char, 256> m_Lower{};

    constexpr void Pair(int upper, int lower, int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            m_Upper[lower + i] = static_cast<char>(upper + i);
            m_Lower[upper + i] = static_cast<char>(lower + i);
        }
    }
};

constexpr cCaseTables CODE_PAGE_1252 = [] {
    cCaseTables tables;
    tables.Pair(0, 0, 256);
    tables.Pair('A', 'a', 26);
    tables.Pair(0xC0, 0xE0, 23); // Up to the multiplication and division signs.
    tables.Pair(0xD8, 0xF8, 7);
    tables.Pair(0x8A, 0x9A);
    tables.Pair(0x8C, 0x9C);
    tables.Pair(0x8E, 0x9E);
    tables.Pair(0x9F, 0xFF);
    return tables;
}();

void Translate(std::string& text, const std::array<char, 256>& table)
{
    for (char& character : text)
        character = table[static_cast<unsigned char>(character)];
}

int ToIndex(size_t position)
{
    return position == std::string::npos ? -1 : static_cast<int>(position);
}

size_t ToSize(int count)
{
    return static_cast<size_t>(std::max(count, 0));
}
} // namespace

CString::CString(const char* bytes, int count)
{
    if (bytes)
        m_Text.assign(bytes, ToSize(count));
}

CString::CString(char character, int count) : m_Text(ToSize(count), character) {}

void CString::SetAt(int index, char character)
{
    if (index >= 0 && index < GetLength())
        m_Text[index] = character;
}

int CString::Find(char character, int start) const
{
    return ToIndex(m_Text.find(character, ToSize(start)));
}

int CString::Find(std::string_view text, int start) const
{
    return ToIndex(m_Text.find(text, ToSize(start)));
}

int CString::FindOneOf(std::string_view characters) const
{
    return ToIndex(m_Text.find_first_of(characters));
}

int CString::ReverseFind(char character) const
{
    return ToIndex(m_Text.rfind(character));
}

CString CString::Mid(int first, int count) const
{
    return View().substr(std::min(ToSize(first), m_Text.size()), ToSize(count));
}

CString CString::Right(int count) const
{
    return Mid(GetLength() - std::clamp(count, 0, GetLength()));
}

CString CString::SpanIncluding(std::string_view characters) const
{
    return m_Text.substr(0, m_Text.find_first_not_of(characters));
}

CString CString::SpanExcluding(std::string_view characters) const
{
    return m_Text.substr(0, m_Text.find_first_of(characters));
}

CString& CString::MakeUpper()
{
    Translate(m_Text, CODE_PAGE_1252.m_Upper);
    return *this;
}

CString& CString::MakeLower()
{
    Translate(m_Text, CODE_PAGE_1252.m_Lower);
    return *this;
}

CString& CString::MakeReverse()
{
    std::ranges::reverse(m_Text);
    return *this;
}

CString& CString::TrimLeft()
{
    m_Text.erase(0, m_Text.find_first_not_of(WHITE_SPACE));
    return *this;
}

CString& CString::TrimRight()
{
    m_Text.erase(ToIndex(m_Text.find_last_not_of(WHITE_SPACE)) + 1);
    return *this;
}

int CString::Replace(char from, char to)
{
    if (from == to)
        return 0;
    const auto count = std::ranges::count(m_Text, from);
    std::ranges::replace(m_Text, from, to);
    return static_cast<int>(count);
}

int CString::Replace(std::string_view from, std::string_view to)
{
    if (from.empty())
        return 0;

    std::string result;
    std::string_view rest = m_Text;
    int count = 0;
    for (size_t match; (match = rest.find(from)) != rest.npos; ++count)
    {
        result.append(rest, 0, match).append(to);
        rest.remove_prefix(match + from.size());
    }
    if (count > 0)
        m_Text = std::move(result.append(rest));
    return count;
}

CString& CString::FormatV(std::string_view format, std::span<const cFormatArgument> arguments)
{
    m_Text = FormatText(format, arguments);
    return *this;
}

char* CString::GetBuffer(int capacity)
{
    return GetBufferSetLength(std::max(capacity, GetLength()));
}

void CString::ReleaseBuffer(int length)
{
    m_Text.resize(length < 0 ? std::char_traits<char>::length(c_str()) : ToSize(length));
}

char* CString::GetBufferSetLength(int length)
{
    m_Text.resize(ToSize(length));
    return m_Text.data();
}

void CString::Preallocate(int capacity)
{
    m_Text.clear();
    m_Text.reserve(ToSize(capacity));
}

CString& CString::operator+=(const CString& text)
{
    m_Text += text.m_Text;
    return *this;
}

std::ostream& operator<<(std::ostream& stream, const CString& text)
{
    return stream << text.m_Text;
}

void PrintTo(const CString& text, std::ostream* stream)
{
    *stream << '"' << text << '"';
}
