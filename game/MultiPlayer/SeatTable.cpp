#include "game/MultiPlayer/SeatTable.h"

#include <algorithm>

void cSeatTable::SetSeats(const std::vector<cPlayerInfo::tPair>& seats, const std::vector<bool>& taken)
{
    std::vector<cSeat> table;
    for (size_t index = 0; index < seats.size(); ++index)
        table.push_back({seats[index], index < taken.size() && taken[index]});
    const std::scoped_lock lock(m_Mutex);
    m_Seats = std::move(table);
}

void cSeatTable::Clear()
{
    const std::scoped_lock lock(m_Mutex);
    m_Seats.reset();
}

bool cSeatTable::AcceptRecord(cKp5ClientInfo& record, Network::cClientNumber client)
{
    const std::scoped_lock lock(m_Mutex);
    if (record.GetClientNumber() == -1 && m_Seats)
    {
        const auto free = std::ranges::find(*m_Seats, false, &cSeat::m_IsTaken);
        if (free != m_Seats->end())
        {
            free->m_IsTaken = true;
            record.m_nEmpire = static_cast<int32_t>(free - m_Seats->begin());
            if (free->m_Prescribed.m_Race != -1)
                record.m_nRace = free->m_Prescribed.m_Race;
            if (free->m_Prescribed.m_Team != -1)
                record.m_nTeam = free->m_Prescribed.m_Team;
        }
    }
    return record.AcceptFrom(client);
}
