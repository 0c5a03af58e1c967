#pragma once

#include "COMMON/Network/Session/FrameNumber.h"
#include "COMMON/Network/Ticks.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

/// The frame packets that a peer has not acknowledged yet. It keeps a copy of each, in storage that it uses again
/// once the packet is acknowledged, so that a steady game allocates nothing here. A packet is resent for as long as
/// it is kept, however often: a frame that was given up would hold the game on every machine for good.
class cResendList
{
public:
    struct cRecord
    {
        /// True at one resend only: the first that is more than a working link should need.
        bool HasJustFailed() const { return m_Resends == PATIENCE + 1; }

        Network::cFrameNumber m_Frame = 0;
        std::vector<std::byte> m_Payload;
        int m_Resends = 0;
        Network::cTicks m_Deadline = 0;
    };

    /// Also forgets the packets of long-past frames: the game could not have come this far without them.
    void Add(Network::cFrameNumber frame, std::span<const std::byte> payload, Network::cTicks deadline);

    /// Begins a scan in the order of adding: the first record whose deadline has passed, which counts as resent and
    /// gets a new deadline; or null. NextDue goes on behind the record that the scan returned last.
    /// Adding or removing ends a scan.
    const cRecord* FirstDue(Network::cTicks now, Network::cTicks timeout);
    const cRecord* NextDue(Network::cTicks now, Network::cTicks timeout);

    void Remove(Network::cFrameNumber frame);

private:
    static constexpr int PATIENCE = 15;
    static constexpr size_t NO_SCAN = SIZE_MAX;

    void Recycle(cRecord& record) { m_Spares.push_back(std::move(record.m_Payload)); }

    std::vector<cRecord> m_Records;
    size_t m_Cursor = NO_SCAN;                    ///< Where the scan goes on.
    std::vector<std::vector<std::byte>> m_Spares; ///< Payloads of removed records, emptied but not freed.
};
