#pragma once

#include <array>
#include <string>
#include <string_view>

/// A set of bytes that is tested in one step.
class cByteSet
{
public:
    constexpr explicit cByteSet(std::string_view members)
    {
        for (const char member : members)
            m_Holds[static_cast<unsigned char>(member)] = true;
    }

    constexpr bool Contains(char byte) const { return m_Holds[static_cast<unsigned char>(byte)]; }

private:
    std::array<bool, 256> m_Holds{};
};

/// The text that the tokenizer has still to read. More can be put in front of it, at a cost that
/// does not depend on how much is left. Doing so ends the life of every view that was handed out.
class cInfText
{
public:
    /// Borrows the text.
    explicit cInfText(std::string_view text) : m_Rest(text) {}

    cInfText(const cInfText&) = delete;
    cInfText& operator=(const cInfText&) = delete;

    bool IsAtEnd() const { return m_Rest.empty(); }

    /// Not at the end.
    char Peek() const { return m_Rest.front(); }

    /// Does nothing at the end.
    void SkipByte() { m_Rest.remove_prefix(!IsAtEnd()); }

    /// Takes `first` bytes whatever they are, then every one that passes the test.
    template <typename Test> std::string_view TakeWhile(Test passes, size_t first = 0)
    {
        const std::string_view rest = m_Rest;
        size_t length = first < rest.size() ? first : rest.size();
        while (length < rest.size() && passes(rest[length]))
            ++length;
        m_Rest.remove_prefix(length);
        return rest.substr(0, length);
    }

    /// Leaves the byte that it stops at.
    std::string_view TakeUntil(const cByteSet& ends, size_t first = 0)
    {
        return TakeWhile([&](char byte) { return !ends.Contains(byte); }, first);
    }

    /// Takes what comes before `end`, and skips that.
    std::string_view TakeThrough(char end);

    void InsertText(std::string_view text);

private:
    std::string_view m_Rest;
    std::string m_Buffer; ///< Empty until the first insertion; from then on m_Rest is its end.
};
