#pragma once

#include <cstdint>

/// The constants of the binary form of a parameter file; docs/formats/parameter-files.md has its layout.
namespace InfBinary
{
constexpr uint32_t MAGIC = 0xFFFFA5AD;
constexpr uint32_t HEADER_SIZE = 8;

constexpr uint8_t KIND_STRING = 0;
constexpr uint8_t KIND_NUMBER = 1; ///< A reader takes every kind but KIND_STRING for this one.

constexpr int MAX_VALUES_PER_ITEM = 255;
constexpr int MAX_STRINGS = 65536;
} // namespace InfBinary
