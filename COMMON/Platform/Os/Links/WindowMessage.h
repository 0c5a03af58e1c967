#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Os
{
/// What one program asks of another's main window, over the link that WindowLinkName names.
struct cWindowMessage
{
    enum class eKind : uint8_t
    {
        Activate, ///< Show the window and give it the focus.
        KeyDown,  ///< The value is a key code.
        KeyUp,
        Command ///< The value is a command identifier.
    };

    eKind m_Kind = eKind::Activate;
    uint32_t m_Value = 0;

    std::string Encode() const;

    /// Nothing for bytes that Encode cannot have made.
    static std::optional<cWindowMessage> Decode(std::string_view bytes);

    bool operator==(const cWindowMessage&) const = default;
};

/// The link at which the window of this class and title listens.
std::string WindowLinkName(std::string_view windowClass, std::string_view title);
} // namespace Os
