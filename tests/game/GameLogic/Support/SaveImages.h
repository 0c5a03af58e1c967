#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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

/// The sections of a sequence in their order, each its type and content, and the way back.
std::vector<std::pair<uint32_t, std::string>> SplitSave(const std::string& sequence);
std::string JoinSave(const std::vector<std::pair<uint32_t, std::string>>& sections);
} // namespace Testing
