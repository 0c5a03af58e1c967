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

void cSeatTable::SetHostClient(Network::cClientNumber client)
{
    const std::scoped_lock lock(m_Mutex);
    m_HostClient = client;
}

void cSeatTable::Lock()
{
    const std::scoped_lock lock(m_Mutex);
    m_IsLocked = true;
}

void cSeatTable::Unlock()
{
    const std::scoped_lock lock(m_Mutex);
    m_IsLocked = false;
}

bool cSeatTable::AcceptRecord(cKp5ClientInfo& record, Network::cClientNumber client)
{
    const std::scoped_lock lock(m_Mutex);
    if (record.m_bHost && !m_HostClient)
        m_HostClient = client;
    if (client != m_HostClient)
        record.m_bHost = false;

    const auto held = std::ranges::find(m_Held, client, &cHeld::m_Client);
    // Whoever comes once the game is starting would not get the level.
    if (m_IsLocked && (held == m_Held.end() || held->m_Empire != record.m_nEmpire || held->m_Team != record.m_nTeam))
        return false;
    if (record.GetClientNumber() == -1)
        Seat(record);
    if (!record.AcceptFrom(client))
        return false;
    if (held != m_Held.end())
        *held = {client, record.m_nEmpire, record.m_nTeam};
    else
        m_Held.push_back({client, record.m_nEmpire, record.m_nTeam});
    return true;
}

int cSeatTable::FindFreeEmpire() const
{
    if (!m_Seats)
        return 0;
    const auto free = std::ranges::find(*m_Seats, false, &cSeat::m_IsTaken);
    return free == m_Seats->end() ? 0 : static_cast<int>(free - m_Seats->begin());
}

void cSeatTable::Seat(cKp5ClientInfo& record)
{
    if (!m_Seats || m_Seats->empty())
        return;
    const int empire = FindFreeEmpire();
    cSeat& seat = (*m_Seats)[static_cast<size_t>(empire)];
    seat.m_IsTaken = true;
    record.m_nEmpire = empire;
    if (seat.m_Prescribed.m_Race != -1)
        record.m_nRace = seat.m_Prescribed.m_Race;
    if (seat.m_Prescribed.m_Team != -1)
        record.m_nTeam = seat.m_Prescribed.m_Team;
}
