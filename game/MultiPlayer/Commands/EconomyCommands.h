#pragma once

#include "game/MultiPlayer/Commands/CommandMessage.h"

// Changes to a planet's production, taxes and sliders, to research, and to where new ships go. Each Use finds its
// objects again by identifier, and does nothing when they are gone or belong to an empire that the sender does not
// lead.

/// A production entry for a planet's queue: set at an index (or appended past the end), or inserted there.
template <uint8_t Type> class tProductionMessage : public tCommandMessage<tProductionMessage<Type>, Type>
{
public:
    tProductionMessage() = default;
    tProductionMessage(const cProduct* planet, int32_t index, int32_t number, const cProduct* group,
                       const cProduct* invention)
        : m_Planet(MessageID(planet)),
          m_Index(index),
          m_Number(number),
          m_Group(MessageID(group)),
          m_Invention(MessageID(invention))
    {
    }

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Planet, self.m_Index, self.m_Number, self.m_Group, self.m_Invention);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Planet = 0;
    int32_t m_Index = 0;
    int32_t m_Number = 0;
    int32_t m_Group = 0; ///< Where the ships go; 0 for none.
    int32_t m_Invention = 0;
};

using cSetProductionMessage = tProductionMessage<Network::MESSAGE_SET_PRODUCTION>;
using cAddProductionMessage = tProductionMessage<Network::MESSAGE_ADD_PRODUCTION>;

class cDeleteProductionMessage final
    : public tCommandMessage<cDeleteProductionMessage, Network::MESSAGE_DELETE_PRODUCTION>
{
public:
    cDeleteProductionMessage() = default;
    cDeleteProductionMessage(const cProduct* planet, int32_t index) : m_Planet(MessageID(planet)), m_Index(index) {}

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Planet, self.m_Index);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Planet = 0;
    int32_t m_Index = 0;
};

/// How many of a production entry to make, within its maximum.
class cSetProductedNumber final : public tCommandMessage<cSetProductedNumber, Network::MESSAGE_SET_PRODUCTED_NUMBER>
{
public:
    cSetProductedNumber() = default;
    cSetProductedNumber(const cProduct* item, int32_t number) : m_Item(MessageID(item)), m_Number(number) {}

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Item, self.m_Number);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Item = 0;
    int32_t m_Number = 0;
};

/// Action 0 starts the research of an invention, 1 stops it.
class cStartInvention final : public tCommandMessage<cStartInvention, Network::MESSAGE_START_INVENTION>
{
public:
    static constexpr int32_t START = 0;
    static constexpr int32_t STOP = 1;

    cStartInvention() = default;
    cStartInvention(const cProduct* invention, int32_t action) : m_Invention(MessageID(invention)), m_Action(action) {}

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Invention, self.m_Action);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Invention = 0;
    int32_t m_Action = 0;
};

/// A planet and one number: a change or a new value of its capacity slider or its tax.
template <uint8_t Type> class tPlanetValueMessage : public tCommandMessage<tPlanetValueMessage<Type>, Type>
{
public:
    tPlanetValueMessage() = default;
    tPlanetValueMessage(const cProduct* planet, int32_t value) : m_Planet(MessageID(planet)), m_Value(value) {}

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Planet, self.m_Value);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Planet = 0;
    int32_t m_Value = 0;
};

using cPlanetAddCapacitySliderWantedMessage = tPlanetValueMessage<Network::MESSAGE_PLANET_ADD_CAPACITY_SLIDER_WANTED>;
using cPlanetSetCapacitySliderWantedMessage = tPlanetValueMessage<Network::MESSAGE_PLANET_SET_CAPACITY_SLIDER_WANTED>;
using cPlanetAddTaxMessage = tPlanetValueMessage<Network::MESSAGE_PLANET_ADD_TAX>;
using cPlanetSetTaxMessage = tPlanetValueMessage<Network::MESSAGE_PLANET_SET_TAX>;

/// Demolishes one of the planet's buildings.
using cDestroyBuilding = tPlanetValueMessage<Network::MESSAGE_DESTROY_BUILDING>;

/// Where a planet sends the ships that it builds; 0 clears it.
class cPlanetProductionRedirectMessage final
    : public tCommandMessage<cPlanetProductionRedirectMessage, Network::MESSAGE_PLANET_PRODUCTION_REDIRECT>
{
public:
    cPlanetProductionRedirectMessage() = default;
    cPlanetProductionRedirectMessage(const cProduct* planet, const cProduct* target)
        : m_Planet(MessageID(planet)), m_Target(MessageID(target))
    {
    }

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_Planet, self.m_Target);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_Planet = 0;
    int32_t m_Target = 0;
};

/// Where an empire's ships that come through a jump node go on to; 0 clears it.
class cJumpRedirectMessage final : public tCommandMessage<cJumpRedirectMessage, Network::MESSAGE_JUMP_REDIRECT>
{
public:
    cJumpRedirectMessage() = default;
    cJumpRedirectMessage(const cProduct* jumpNode, const cProduct* target, const cProduct* empire)
        : m_JumpNode(MessageID(jumpNode)), m_Target(MessageID(target)), m_Empire(MessageID(empire))
    {
    }

    template <class Self, class Archive> static void Fields(Self& self, Archive& archive)
    {
        archive(self.m_JumpNode, self.m_Target, self.m_Empire);
    }
    void Use(Network::cClientNumber sender) override;

    int32_t m_JumpNode = 0;
    int32_t m_Target = 0;
    int32_t m_Empire = 0;
};
