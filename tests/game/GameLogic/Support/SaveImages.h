#pragma once

#include <cstdint>
#include <map>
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

/// The places where the bytes hold each text as a whole string: ended by NUL, with no printable character before it.
std::map<std::string, std::vector<size_t>> WholeStrings(const std::string& bytes);

/// The text with its middle letter changed into one that differs in any letter case.
std::string WithOneLetterChanged(std::string text);

/// The save with each whole string `from` in its sections made `to`, which is as long.
std::string WithStringChanged(const std::string& image, const std::string& from, const std::string& to);

/// The save with the world's level file, which a restart opens, made `level`, of any length.
std::string WithWorldLevelFile(const std::string& image, const std::string& level);

/// The sequence without the section of that type, as older saves were written.
std::string WithoutSection(std::string sequence, uint32_t section);

/// The sections of a sequence in their order, each its type and content, and the way back.
std::vector<std::pair<uint32_t, std::string>> SplitSave(const std::string& sequence);
std::string JoinSave(const std::vector<std::pair<uint32_t, std::string>>& sections);
} // namespace Testing
