#include "game/GameLogic/Save/SaveGame.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Random.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/Save/ImageReader.h"
#include "game/GameLogic/World.h"
#include "game/Script/Script.h"

namespace
{
/// The simulation's channels; channel 0 is for looks alone and stays this machine's.
constexpr int FIRST_SIMULATION_CHANNEL = 1;
constexpr int LAST_SIMULATION_CHANNEL = cRandom::CHANNEL_COUNT - 1;

/// In the timer order, the level's main script, whose tick must keep its place among those of the objects.
constexpr int32_t LEVEL_SCRIPT_TIMER_ID = NO_ENTITY_ID - 1;

const cRoot* LevelScript()
{
    const cWorld* world = cWorld::GetIfExists();
    return world ? world->GetMainScript() : nullptr;
}
} // namespace

void cSaveGame::WriteRandomStates(cByteWriter& writer)
{
    writer.Write<uint32_t>(LAST_SIMULATION_CHANNEL - FIRST_SIMULATION_CHANNEL + 1);
    for (int channel = FIRST_SIMULATION_CHANNEL; channel <= LAST_SIMULATION_CHANNEL; ++channel)
        writer.Write<int32_t>(RandomGetState(channel));
}

void cSaveGame::ReadRandomStates(const cImageReader& parsed, const CString& sourceName)
{
    m_LoadedRandomStates.clear();
    if (!parsed.Has(SECTION_RANDOM_CHANNELS))
        return;
    cByteReader reader = parsed.Section(SECTION_RANDOM_CHANNELS);
    try
    {
        const uint32_t count = reader.ReadCount(sizeof(int32_t));
        std::vector<int32_t> states = reader.ReadArray<int32_t>(count);
        if (count != LAST_SIMULATION_CHANNEL - FIRST_SIMULATION_CHANNEL + 1 || !reader.IsAtEnd())
            throw cException(CStringFormat("it holds %u channels", static_cast<unsigned>(count)));
        m_LoadedRandomStates = std::move(states);
    }
    catch (const cException& error)
    {
        // The game is whole without them; its channels then go on from where this machine's stood.
        DebugLog.Write("The random channels of '%s' are damaged: %s", sourceName, error.GetText());
    }
    RestoreLoadedRandomStates();
}

bool cSaveGame::RestoreLoadedRandomStates() const
{
    if (m_LoadedRandomStates.empty())
        return false;
    for (int channel = FIRST_SIMULATION_CHANNEL; channel <= LAST_SIMULATION_CHANNEL; ++channel)
        RandomSetState(channel, m_LoadedRandomStates[static_cast<size_t>(channel - FIRST_SIMULATION_CHANNEL)]);
    return true;
}

void cSaveGame::WriteGameClock(cByteWriter& writer)
{
    const cTimerServer::cClock clock = GameTimerServer().GetClock();
    writer.Write<int32_t>(clock.m_Time);
    writer.Write<uint32_t>(static_cast<uint32_t>(clock.m_Channels.size()));
    for (const cTimerServer::cClock::cChannelDue& channel : clock.m_Channels)
    {
        writer.Write<int32_t>(channel.m_Channel);
        writer.Write<int32_t>(channel.m_Due);
        writer.Write<int32_t>(channel.m_PreviousDue);
    }
}

std::optional<cTimerServer::cClock> cSaveGame::ReadGameClock(const cImageReader& parsed, const CString& sourceName)
{
    constexpr size_t CHANNEL_BYTES = 3 * sizeof(int32_t);
    if (!parsed.Has(SECTION_GAME_CLOCK))
        return std::nullopt;
    cByteReader reader = parsed.Section(SECTION_GAME_CLOCK);
    try
    {
        cTimerServer::cClock clock;
        clock.m_Time = reader.Read<int32_t>();
        clock.m_Channels.resize(reader.ReadCount(CHANNEL_BYTES));
        for (cTimerServer::cClock::cChannelDue& channel : clock.m_Channels)
        {
            channel.m_Channel = reader.Read<int32_t>();
            channel.m_Due = reader.Read<int32_t>();
            channel.m_PreviousDue = reader.Read<int32_t>();
        }
        if (!reader.IsAtEnd())
            throw cException("it is longer than its content");
        cTimerServer::CheckClock(clock);
        return clock;
    }
    catch (const cException& error)
    {
        // The game is whole without it; it then plays on from the clock as it stands.
        DebugLog.Write("The game clock of '%s' is damaged: %s", sourceName, error.GetText());
        return std::nullopt;
    }
}

void cSaveGame::WriteTimerOrder(cByteWriter& writer)
{
    const cGame* game = cGame::GetIfExists();
    const cRoot* script = LevelScript();
    std::vector<std::pair<int, std::vector<int32_t>>> channels;
    for (int channel = 0; channel < TIMER_CHANNEL_COUNT; ++channel)
    {
        std::vector<int32_t> ids;
        for (const cRoot* target : GameTimerServer().GetChannelOrder(channel))
        {
            if (const cProduct* product = KindCast<cProduct>(target))
                ids.push_back(product->GetID());
            else if (target && target == game)
                ids.push_back(NO_ENTITY_ID);
            else if (target && target == script)
                ids.push_back(LEVEL_SCRIPT_TIMER_ID);
        }
        if (!ids.empty())
            channels.emplace_back(channel, std::move(ids));
    }
    writer.Write<uint32_t>(static_cast<uint32_t>(channels.size()));
    for (const auto& [channel, ids] : channels)
    {
        writer.Write<uint32_t>(static_cast<uint32_t>(channel));
        writer.Write<uint32_t>(static_cast<uint32_t>(ids.size()));
        for (const int32_t id : ids)
            writer.Write(id);
    }
}

void cSaveGame::ReadTimerOrder(cByteReader& reader)
{
    constexpr size_t CHANNEL_HEAD_BYTES = 2 * sizeof(uint32_t);
    std::vector<std::pair<int, std::vector<int32_t>>> channels;
    const uint32_t count = reader.ReadCount(CHANNEL_HEAD_BYTES);
    for (uint32_t k = 0; k < count; ++k)
    {
        const uint32_t channel = reader.Read<uint32_t>();
        if (channel >= static_cast<uint32_t>(TIMER_CHANNEL_COUNT))
            throw cException(CStringFormat("it orders the unknown timer channel %u", static_cast<unsigned>(channel)));
        const uint32_t entries = reader.ReadCount(sizeof(int32_t));
        channels.emplace_back(static_cast<int>(channel), reader.ReadArray<int32_t>(entries));
    }
    if (!reader.IsAtEnd())
        throw cException("it is longer than its content");
    // Only a whole order is applied.
    m_LoadedTimerOrder = std::move(channels);
    ApplyTimerOrder();
}

void cSaveGame::ApplyTimerOrder() const
{
    const cGame* game = cGame::GetIfExists();
    const cRoot* script = LevelScript();
    for (const auto& [channel, ids] : m_LoadedTimerOrder)
    {
        std::vector<const cRoot*> order;
        order.reserve(ids.size());
        for (const int32_t id : ids)
        {
            // A product that is gone leaves no place; the others keep their order.
            if (id == NO_ENTITY_ID)
            {
                if (game)
                    order.push_back(game);
            }
            else if (id == LEVEL_SCRIPT_TIMER_ID)
            {
                if (script)
                    order.push_back(script);
            }
            else if (const cProduct* product = FindProductByID<cProduct>(id))
                order.push_back(product);
        }
        GameTimerServer().SetChannelOrder(channel, order);
    }
}
