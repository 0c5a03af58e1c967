#include "COMMON/Platform/Audio/StreamFeeder.h"

#include "COMMON/Platform/Audio/Voice.h"

#include <algorithm>

namespace
{

constexpr uint64_t NEARLY_FULL_PERCENT = 90;

} // namespace

cStreamFeeder::cStreamFeeder(cVoice& voice, tSource source)
    : m_Voice(voice), m_Source(std::move(source)), m_Block(voice.GetSize())
{
}

void cStreamFeeder::Restart()
{
    m_Voice.Rewind();
    m_BytesWritten = 0;
    m_EndOfData.reset();
    TopUp();
}

void cStreamFeeder::TopUp()
{
    // If the cursor has overtaken us, the sound goes on from where the cursor is now.
    const uint64_t played = m_Voice.GetBytesPlayed();
    m_BytesWritten = std::max(m_BytesWritten, played);

    const size_t queued = m_BytesWritten - played;
    if (queued * 100 / m_Voice.GetSize() >= NEARLY_FULL_PERCENT)
        return;

    const cPcmFormat& format = m_Voice.GetFormat();
    const auto block = std::span(m_Block).first(m_Voice.GetSize() - queued);
    size_t delivered = m_EndOfData ? 0 : m_Source(block);
    delivered -= delivered % format.GetFrameBytes();
    std::ranges::fill(block.subspan(delivered), format.GetSilence());
    if (delivered < block.size() && !m_EndOfData)
        m_EndOfData = m_BytesWritten + delivered;

    m_Voice.Write(m_BytesWritten, block);
    m_BytesWritten += block.size();
}

bool cStreamFeeder::HasEnded() const
{
    return m_EndOfData && m_Voice.GetBytesPlayed() >= *m_EndOfData;
}
