#include "COMMON/Platform/Os/Links/WindowMessage.h"

#include <cstring>

namespace Os
{
namespace
{
constexpr size_t ENCODED_SIZE = 1 + sizeof(uint32_t);

/// A socket's name must be short, and a title can come from data.
constexpr size_t MAX_TITLE_LENGTH = 40;
} // namespace

std::string cWindowMessage::Encode() const
{
    std::string bytes(ENCODED_SIZE, static_cast<char>(m_Kind));
    std::memcpy(&bytes[1], &m_Value, sizeof m_Value);
    return bytes;
}

std::optional<cWindowMessage> cWindowMessage::Decode(std::string_view bytes)
{
    if (bytes.size() != ENCODED_SIZE || static_cast<eKind>(bytes[0]) > eKind::Command)
        return std::nullopt;

    cWindowMessage message{static_cast<eKind>(bytes[0])};
    std::memcpy(&message.m_Value, &bytes[1], sizeof message.m_Value);
    return message;
}

std::string WindowLinkName(std::string_view windowClass, std::string_view title)
{
    return std::string(windowClass).append(".").append(title.substr(0, MAX_TITLE_LENGTH));
}
} // namespace Os
