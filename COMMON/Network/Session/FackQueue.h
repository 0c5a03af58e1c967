#pragma once

#include "COMMON/Network/Session/FrameNumber.h"
#include "COMMON/Network/Ticks.h"

#include <optional>
#include <vector>

/// The frame acknowledgements owed to a peer. Each waits for a frame packet to ride on until it is due.
class cFackQueue
{
public:
    /// Does nothing if the frame is queued already.
    void AddUnique(Network::cFrameNumber frame, Network::cTicks dueTime);

    std::optional<Network::cFrameNumber> PopFirst();

    /// The first whose time has passed.
    std::optional<Network::cFrameNumber> PopDue(Network::cTicks now);

private:
    struct cEntry
    {
        Network::cFrameNumber m_Frame;
        Network::cTicks m_DueTime;
    };

    std::optional<Network::cFrameNumber> Pop(std::vector<cEntry>::iterator entry);

    std::vector<cEntry> m_Entries;
};
