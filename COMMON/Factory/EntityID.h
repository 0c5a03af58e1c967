#pragma once

#include <cstdint>

// An entity identifier holds the class identifier in its top 8 bits and a sequence number of that class below them.
// Those of the classes from 128 up are negative, so compare with NO_ENTITY_ID only.

constexpr int NO_ENTITY_ID = -1;

constexpr int PRODUCT_CLASS_COUNT = 256;
constexpr int ROOT_CLASS_ID = PRODUCT_CLASS_COUNT - 1;

constexpr int ENTITY_SEQUENCE_BITS = 24;
constexpr uint32_t ENTITY_SEQUENCE_COUNT = 1u << ENTITY_SEQUENCE_BITS;

constexpr int ClassOfEntityID(int id)
{
    return static_cast<int>(static_cast<uint32_t>(id) >> ENTITY_SEQUENCE_BITS);
}

constexpr uint32_t SequenceOfEntityID(int id)
{
    return static_cast<uint32_t>(id) % ENTITY_SEQUENCE_COUNT;
}

/// The sequence number wraps.
constexpr int MakeEntityID(int classID, uint32_t sequence)
{
    return static_cast<int>(static_cast<uint32_t>(classID) << ENTITY_SEQUENCE_BITS | sequence % ENTITY_SEQUENCE_COUNT);
}
