#include "tools/Quillmere/Editor/GameLink.h"

#include "COMMON/Platform/Os/Links/WindowMessage.h"

namespace
{
constexpr uint32_t CONTROL_KEY = 0x11;
constexpr uint32_t RELOAD_KEY = 'R';
constexpr std::chrono::seconds ANSWER_LIMIT{10};
} // namespace

std::optional<cGameLink> cGameLink::Find()
{
    auto client = Os::cLinkClient::Connect(Os::WindowLinkName("BrellomontWindow", "Brellomont"));
    return client ? std::optional(cGameLink(std::move(*client))) : std::nullopt;
}

void cGameLink::SendReloadKey()
{
    using enum Os::cWindowMessage::eKind;
    constexpr Os::cWindowMessage MESSAGES[] = {
        {Activate}, {KeyDown, CONTROL_KEY}, {KeyDown, RELOAD_KEY}, {KeyUp, CONTROL_KEY}, {KeyUp, RELOAD_KEY}};
    for (const Os::cWindowMessage& message : MESSAGES)
    {
        if (!m_Client.Send(message.Encode(), ANSWER_LIMIT))
            return;
    }
}
