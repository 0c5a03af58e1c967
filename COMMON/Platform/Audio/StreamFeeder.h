#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class cVoice;

/// Plays a long sound through a short looping voice, by writing it into the part of the voice's data
/// that the cursor has left behind. Silence follows the end of the sound.
class cStreamFeeder
{
public:
    /// Delivers the next bytes of the sound; fewer than asked for means that it has ended.
    using tSource = std::function<size_t(std::span<std::byte>)>;

    cStreamFeeder(cVoice& voice, tSource source);

    /// Stops and rewinds the voice and fills it from wherever the source stands.
    void Restart();

    /// Fills all free space, unless the voice is nearly full anyway.
    void TopUp();

    /// Whether the cursor has passed the last byte of the sound.
    bool HasEnded() const;

private:
    cVoice& m_Voice;
    tSource m_Source;
    uint64_t m_BytesWritten = 0;         ///< Counted like the voice's bytes played.
    std::optional<uint64_t> m_EndOfData; ///< Likewise.
    std::vector<std::byte> m_Block;      ///< Gathers each top-up; as large as the voice.
};
