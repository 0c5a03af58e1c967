#pragma once

#include "COMMON/Network/Messages/GameMessage.h"

#include <array>
#include <concepts>

/// What a machine must know to read messages: the class of each type byte, and its own version.
/// The session's types are there from the start and the game adds its own. A session works on a copy.
class cMessageCatalogue
{
public:
    cMessageCatalogue();

    template <std::derived_from<cGameMessage>... TMessages> void Register()
    {
        static_assert((Network::IsGameMessageType(TMessages::TYPE) && ...));
        Add<TMessages...>();
    }

    /// A message with its initial values; null for a type that has no class.
    tRef<cNetworkMessage> Create(uint8_t type) const;

    /// Client records of any other version are read only as far as their version. At first it is the program's.
    const CString& GetVersionText() const { return m_VersionText; }
    void SetVersionText(CString text) { m_VersionText = std::move(text); }

private:
    using cCreator = tRef<cNetworkMessage> (*)();

    template <class T> static tRef<cNetworkMessage> Make() { return MakeRef<T>(); }
    template <class... T> void Add() { ((m_NetworkMessageCreators[T::TYPE] = &Make<T>), ...); }

    std::array<cCreator, Network::MESSAGE_TYPE_COUNT> m_NetworkMessageCreators{};
    CString m_VersionText;
};
