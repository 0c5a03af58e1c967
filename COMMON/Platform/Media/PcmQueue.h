#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

/// Hands out, in pieces of any size, samples that a decoder produces a frame at a time.
class cPcmQueue
{
public:
    /// Fills `out` and returns the number of bytes. Whenever the queue runs dry, `decode` is given an
    /// empty vector of samples to fill, until it answers false for the end of the sound.
    template <class Decode> size_t Read(std::span<std::byte> out, Decode decode)
    {
        size_t done = 0;
        while (done < out.size())
        {
            const auto waiting = std::as_bytes(std::span(m_Samples)).subspan(m_BytesTaken);
            const size_t count = std::min(waiting.size(), out.size() - done);
            std::ranges::copy(waiting.first(count), out.data() + done);
            done += count;
            m_BytesTaken += count;
            if (waiting.empty())
            {
                Clear();
                if (!decode(m_Samples))
                    break;
            }
        }
        return done;
    }

    void Clear()
    {
        m_Samples.clear();
        m_BytesTaken = 0;
    }

private:
    std::vector<int16_t> m_Samples;
    size_t m_BytesTaken = 0;
};
