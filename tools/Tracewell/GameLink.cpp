#include "tools/Tracewell/GameLink.h"

#include "COMMON/Platform/Os/Links/WindowMessage.h"
#include "tools/Tracewell/Debugger.h"

using namespace std::chrono_literals;

cGameLink::cGameLink()
    : m_Server(Os::cLinkServer::Listen(Os::WindowLinkName(SCRIPT_DEBUGGER_CLASS, SCRIPT_DEBUGGER_TITLE)))
{
}

void cGameLink::Poll(cDebugger& debugger)
{
    const auto deliver = [&](std::string_view bytes) {
        const std::optional<Os::cWindowMessage> message = Os::cWindowMessage::Decode(bytes);
        if (message && message->m_Kind == Os::cWindowMessage::eKind::Command)
            debugger.OnMessage(message->m_Value);
    };
    // A tree comes as a burst that is worth waiting for. A held game repeats itself as fast as it is answered.
    if (m_Server)
        m_Server->Poll(deliver, debugger.IsHolding() ? 0ms : 8ms);
}
