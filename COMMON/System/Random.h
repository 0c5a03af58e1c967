#pragma once

#include "COMMON/Datatypes/Singleton.h"

#include <array>
#include <cstdint>

/// The source of every random decision: independent channels, so that what one part of the game draws
/// never shifts the sequence of another. Channel 0 is for looks alone; on the others every machine
/// of a network game must draw the same numbers in the same order. Make one draw per statement.
class cRandom : public tSingleton<cRandom>
{
public:
    static constexpr int CHANNEL_COUNT = 24;

    /// A draw has 15 bits, so a wider range yields only its first MAX_DRAW + 1 values.
    static constexpr int MAX_DRAW = 0x7FFF;

    cRandom() { Seed(0); }

    void Seed(int32_t seed);
    void SeedChannel(int channel, int32_t seed);

    int32_t GetState(int channel) const { return m_State.at(channel); }
    void SetState(int channel, int32_t state) { m_State.at(channel) = state; }

    /// A number from min to max, both included; min if max is below it. Always advances the channel.
    int Next(int channel, int min, int max);

private:
    std::array<int32_t, CHANNEL_COUNT> m_State{};
};

/// The seed that stands for the current time in RandomSeed and RandomSeedChannel.
constexpr int32_t RANDOM_SEED_FROM_TIME = -1;

// These work on the program's one generator.
void RandomSeed(int32_t seed);
void RandomSeedChannel(int channel, int32_t seed);
int32_t RandomGetState(int channel);
void RandomSetState(int channel, int32_t state);
int Random(int channel, int min, int max);
