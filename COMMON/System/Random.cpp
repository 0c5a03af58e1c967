#include "COMMON/System/Random.h"

#include "COMMON/System/ProfileScope.h"

#include <bit>
#include <ctime>

namespace
{
constexpr int STATE_ROTATION = 11;

uint32_t Step(uint32_t state)
{
    return state * 214013U + 2531011U;
}

int32_t ToDraw(uint32_t state)
{
    return static_cast<int32_t>(state >> 16) & cRandom::MAX_DRAW;
}

int32_t DrawChannelState(uint32_t& seedState)
{
    seedState = Step(seedState);
    return ToDraw(seedState) % cRandom::MAX_DRAW;
}

int32_t ResolveSeed(int32_t seed)
{
    return seed == RANDOM_SEED_FROM_TIME ? static_cast<int32_t>(std::time(nullptr)) : seed;
}
} // namespace

void cRandom::Seed(int32_t seed)
{
    uint32_t seedState = seed;
    for (int32_t& state : m_State)
        state = DrawChannelState(seedState);
}

void cRandom::SeedChannel(int channel, int32_t seed)
{
    uint32_t seedState = seed;
    SetState(channel, DrawChannelState(seedState));
}

int cRandom::Next(int channel, int min, int max)
{
    const uint32_t state = std::rotr(Step(GetState(channel)), STATE_ROTATION);
    SetState(channel, static_cast<int32_t>(state));
    if (min > max)
        return min;
    return min + static_cast<int>(ToDraw(state) % (int64_t{max} - min + 1));
}

void RandomSeed(int32_t seed)
{
    cRandom::Get().Seed(ResolveSeed(seed));
}

void RandomSeedChannel(int channel, int32_t seed)
{
    cRandom::Get().SeedChannel(channel, ResolveSeed(seed));
}

int32_t RandomGetState(int channel)
{
    return cRandom::Get().GetState(channel);
}

void RandomSetState(int channel, int32_t state)
{
    cRandom::Get().SetState(channel, state);
}

int Random(int channel, int min, int max)
{
    PROFILE_SCOPE("Random", "Random");
    return cRandom::Get().Next(channel, min, max);
}
