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
    explicit cInfText(std::string_view text) : m_Buffer(text) {}

    bool IsAtEnd() const { return m_Position == m_Buffer.size(); }

    /// Not at the end.
    char Peek() const { return m_Buffer[m_Position]; }

    /// Does nothing at the end.
    void SkipByte() { m_Position += !IsAtEnd(); }

    /// Takes `first` bytes whatever they are, then every one that passes the test.
    template <typename Test> std::string_view TakeWhile(Test passes, size_t first = 0)
    {
        const std::string_view rest = std::string_view(m_Buffer).substr(m_Position);
        size_t length = first < rest.size() ? first : rest.size();
        while (length < rest.size() && passes(rest[length]))
            ++length;
        m_Position += length;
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
    std::string m_Buffer;
    size_t m_Position = 0;
};
