#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

/// Where a byte of a parameter file's text was written: a source that the tokenizer numbers, and a line of it.
struct cInfPlace
{
    int m_Source = 0;
    int m_Line = 1;
};

/// The text that the tokenizer has still to read. More can be put in front of it, at a cost that
/// does not depend on how much is left. Doing so ends the life of every view that was handed out.
/// It knows the place of its next byte, counting line feeds, in whatever text that byte came from.
class cInfText
{
public:
    /// Borrows the text, which is source 0.
    explicit cInfText(std::string_view text) : m_Rest(text), m_Pieces{{{}, SIZE_MAX, true}} {}

    cInfText(const cInfText&) = delete;
    cInfText& operator=(const cInfText&) = delete;

    bool IsAtEnd() const { return m_Rest.empty(); }

    /// Not at the end.
    char Peek() const { return m_Rest.front(); }

    /// What is left to read, without taking it; valid until the text changes.
    std::string_view PeekRest() const { return m_Rest; }

    /// Does nothing at the end.
    void SkipByte() { Consume(!IsAtEnd()); }

    /// Of the next byte.
    cInfPlace GetPlace() const { return m_Pieces.back().m_Place; }

    /// Takes `first` bytes whatever they are, then every one that passes the test.
    template <typename Test> std::string_view TakeWhile(Test passes, size_t first = 0)
    {
        const std::string_view rest = m_Rest;
        size_t length = first < rest.size() ? first : rest.size();
        while (length < rest.size() && passes(rest[length]))
            ++length;
        Consume(length);
        return rest.substr(0, length);
    }

    /// Leaves the byte that it stops at.
    std::string_view TakeUntil(const cByteSet& ends, size_t first = 0)
    {
        return TakeWhile([&](char byte) { return !ends.Contains(byte); }, first);
    }

    /// Takes what comes before `end`, and skips that.
    std::string_view TakeThrough(char end);

    /// The text begins at that place. Where it does not count its lines, all of it stands at the place:
    /// the value of a #define is where the word was that it replaces.
    void InsertText(std::string_view text, cInfPlace place, bool countsLines);

private:
    /// A stretch of the text that came from one place, in front of the rest of the one it was put in.
    struct cPiece
    {
        cInfPlace m_Place;
        size_t m_Left;
        bool m_CountsLines;
    };

    void Consume(size_t length);

    std::string_view m_Rest;
    std::string m_Buffer;         ///< Empty until the first insertion; from then on m_Rest is its end.
    std::vector<cPiece> m_Pieces; ///< The one being read last; the first is the whole text, and never ends.
};
