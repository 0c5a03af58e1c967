#pragma once

#include "COMMON/Nomfc/FormatArgument.h"

#include <compare>
#include <initializer_list>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

/// The text type of the whole system: 8-bit characters, compared byte for byte. Copies share nothing, so one may be
/// handed to another thread. A null C string counts as empty. Searches give -1 for "not found", and the operations
/// that extract text clamp their arguments. A function that only reads a text takes a std::string_view.
class CString
{
public:
    CString() = default;
    CString(const char* text) : m_Text(text ? text : "") {}
    CString(std::string_view text) : m_Text(text) {}
    CString(std::string text) : m_Text(std::move(text)) {}
    CString(const char* bytes, int count);
    explicit CString(char character, int count = 1);

    /// The number in decimal.
    explicit CString(int number) : m_Text(std::to_string(number)) {}

    operator std::string_view() const { return m_Text; }
    std::string_view View() const { return m_Text; }
    const std::string& Str() const { return m_Text; }
    const char* c_str() const { return m_Text.c_str(); }

    int GetLength() const { return static_cast<int>(m_Text.size()); }
    bool IsEmpty() const { return m_Text.empty(); }
    void Empty() { m_Text.clear(); }

    /// The index may be the length, which gives the terminating NUL.
    char operator[](int index) const { return m_Text[index]; }

    /// Does nothing for an index outside the text.
    void SetAt(int index, char character);

    auto begin() const { return m_Text.begin(); }
    auto end() const { return m_Text.end(); }

    int Find(char character, int start = 0) const;
    int Find(std::string_view text, int start = 0) const;
    int FindOneOf(std::string_view characters) const;
    int ReverseFind(char character) const;
    bool Contains(std::string_view text) const { return Find(text) >= 0; }
    bool StartsWith(std::string_view text) const { return View().starts_with(text); }
    bool EndsWith(std::string_view text) const { return View().ends_with(text); }

    CString Mid(int first, int count) const;
    CString Mid(int first) const { return Mid(first, GetLength()); }
    CString Left(int count) const { return Mid(0, count); }
    CString Right(int count) const;

    /// The leading run of characters that are all in the set, or all outside it.
    CString SpanIncluding(std::string_view characters) const;
    CString SpanExcluding(std::string_view characters) const;

    /// These map the accented letters of code page 1252 too, on every machine; StringToUpper maps only a to z.
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    /// White space is blank, tab, line feed, vertical tab, form feed and carriage return.
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim() { return TrimLeft().TrimRight(); }

    /// Replaces every occurrence, left to right, and returns how many there were.
    int Replace(char from, char to);
    int Replace(std::string_view from, std::string_view to);

    /// Replaces the text by a printf-style format and its arguments, which may include this string. Arguments
    /// carry their types, so no format can do harm: a number is converted to what its conversion asks for, and a
    /// conversion that has no fitting argument stays in the text as it is. The decimal point is always '.'.
    template <class... Args> CString& Format(std::string_view format, const Args&... arguments)
    {
        return FormatV(format, std::initializer_list<cFormatArgument>{cFormatArgument(arguments)...});
    }
    CString& FormatV(std::string_view format, std::span<const cFormatArgument> arguments);

    /// Room for a C function to write at least `capacity` characters, starting with the present text.
    /// ReleaseBuffer must follow before any other use: it sets the length, or with -1 finds it at the first NUL.
    char* GetBuffer(int capacity);
    void ReleaseBuffer(int length = -1);
    char* GetBufferSetLength(int length);

    /// Empties the text and makes room for that many characters.
    void Preallocate(int capacity);
    void FreeExtra() { m_Text.shrink_to_fit(); }

    CString& operator+=(const CString& text);
    CString& operator+=(std::same_as<char> auto character)
    {
        m_Text += character;
        return *this;
    }

    friend CString operator+(CString left, const CString& right) { return std::move(left += right); }
    friend CString operator+(CString left, std::same_as<char> auto right) { return std::move(left += right); }
    friend bool operator==(std::string_view left, std::string_view right) { return std::operator==(left, right); }
    friend std::strong_ordering operator<=>(std::string_view left, std::string_view right)
    {
        return left.compare(right) <=> 0;
    }
    friend std::ostream& operator<<(std::ostream& stream, const CString& text);

    /// Lets the test framework show a string as text, although it can be iterated.
    friend void PrintTo(const CString& text, std::ostream* stream);

private:
    std::string m_Text;
};

/// A new string from a printf-style format; see CString::Format.
template <class... Args> CString CStringFormat(std::string_view format, const Args&... arguments)
{
    return std::move(CString().Format(format, arguments...));
}

template <> struct std::hash<CString> : std::hash<std::string_view>
{
    using is_transparent = void;
};
