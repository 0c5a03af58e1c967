#pragma once

#include "COMMON/Network/Session/NetEvent.h"

#include <functional>
#include <tuple>

/// What cMPApi reports, each with the arguments of its function.
enum eMPSlot
{
    /// (text, index). The list of found games has changed: first ("", -1) to clear it, then "address name" for each.
    MP_SLOT_GAME_LIST,
    /// (address, succeeded). A join is over; the address is empty if it was given up. Not for the host's own.
    MP_SLOT_JOIN_RESULT,
    /// ()
    MP_SLOT_GAME_STARTED,
    /// (chat)
    MP_SLOT_CHAT,
    /// (frame). Its commands have been executed.
    MP_SLOT_FRAME_EXECUTED,
    /// (client). Its record has arrived or changed.
    MP_SLOT_RECORD_ARRIVED,
    /// (isSilent). The server has not been heard for ten seconds, or is heard again.
    MP_SLOT_SERVER_SILENT,
    /// (client, isSilent). The same of a client, on the host.
    MP_SLOT_CLIENT_SILENT,
    /// (record, departure). Its client has left the session. Only the host knows why; elsewhere it is Unknown.
    MP_SLOT_CLIENT_DROPPED,
    /// (reason). The server has put this machine out of the session, or will not let it in: an eKickReason.
    MP_SLOT_KICKED,
};

/// One function, or none, for each eMPSlot.
class cMPCallbacks
{
    using cFunctions =
        std::tuple<std::function<void(const CString&, int)>, std::function<void(const CString&, bool)>,
                   std::function<void()>, std::function<void(const Network::Events::cSysChatArrived&)>,
                   std::function<void(int)>, std::function<void(int)>, std::function<void(bool)>,
                   std::function<void(int, bool)>,
                   std::function<void(const cKp5ClientInfo&, Network::Events::eDeparture)>, std::function<void(int)>>;

public:
    template <eMPSlot Slot> using tFunction = std::tuple_element_t<Slot, cFunctions>;

    template <eMPSlot Slot> void Set(tFunction<Slot> function) { std::get<Slot>(m_Functions) = std::move(function); }

    template <eMPSlot Slot> void Call(const auto&... arguments) const
    {
        // A copy, since the function may replace itself.
        if (const tFunction<Slot> function = std::get<Slot>(m_Functions))
            function(arguments...);
    }

private:
    cFunctions m_Functions;
};
