#pragma once

#include <cstdint>
#include <string>

/// Ways to spoil a full save for the tests of what a load refuses.
namespace Testing
{
/// The sequence of sections that a save's zlib stream holds, and the way back.
std::string InflateSave(const std::string& image);
std::string DeflateSave(const std::string& sequence);

/// The save with the foreign type "qorvette" in place of the corvette, which its names section holds once for every
/// product that names it.
std::string WithUnknownShipType(const std::string& image);

/// The sequence without the section of that type, as older saves were written.
std::string WithoutSection(std::string sequence, uint32_t section);
} // namespace Testing
