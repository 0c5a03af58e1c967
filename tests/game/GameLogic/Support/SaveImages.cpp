#include "tests/game/GameLogic/Support/SaveImages.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <zlib.h>

namespace Testing
{
std::string InflateSave(const std::string& image)
{
    std::string bytes(1 << 24, '\0');
    uLongf size = bytes.size();
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(bytes.data()), &size, reinterpret_cast<const Bytef*>(image.data()),
                         image.size()),
              Z_OK);
    bytes.resize(size);
    return bytes;
}

std::string DeflateSave(const std::string& sequence)
{
    std::string image(compressBound(sequence.size()), '\0');
    uLongf size = image.size();
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(image.data()), &size, reinterpret_cast<const Bytef*>(sequence.data()),
                       sequence.size()),
              Z_OK);
    image.resize(size);
    return image;
}

std::string WithUnknownShipType(const std::string& image)
{
    std::string bytes = InflateSave(image);
    // Older saves spelt the type's name in lower case.
    size_t type = bytes.find(std::string("\0Corvette\0", 10));
    if (type == std::string::npos)
        type = bytes.find(std::string("\0corvette\0", 10));
    EXPECT_NE(type, std::string::npos) << "the save names no corvette";
    if (type != std::string::npos)
        bytes[type + 1] = 'q';
    return DeflateSave(bytes);
}

std::map<std::string, std::vector<size_t>> WholeStrings(const std::string& bytes)
{
    const auto printable = [](char c) { return c >= 0x20 && c < 0x7F; };
    std::map<std::string, std::vector<size_t>> found;
    for (size_t at = 0; at < bytes.size(); ++at)
    {
        if (!printable(bytes[at]) || (at > 0 && printable(bytes[at - 1])))
            continue;
        size_t end = at;
        while (end < bytes.size() && printable(bytes[end]))
            ++end;
        if (end < bytes.size() && bytes[end] == '\0')
            found[bytes.substr(at, end - at)].push_back(at);
        at = end;
    }
    return found;
}

std::string WithOneLetterChanged(std::string text)
{
    char& letter = text.at(text.size() / 2);
    letter = std::toupper(static_cast<unsigned char>(letter)) == 'Z' ? 'Q' : 'Z';
    return text;
}

std::string WithStringChanged(const std::string& image, const std::string& from, const std::string& to)
{
    EXPECT_EQ(from.size(), to.size());
    std::string bytes = InflateSave(image);
    const std::vector<size_t> places = WholeStrings(bytes)[from];
    EXPECT_FALSE(places.empty()) << "the save holds no '" << from << "'";
    for (const size_t at : places)
        bytes.replace(at, to.size(), to);
    return DeflateSave(bytes);
}

std::string WithoutSection(std::string sequence, uint32_t section)
{
    for (size_t at = 0; at + 2 * sizeof(uint32_t) <= sequence.size();)
    {
        uint32_t type = 0;
        uint32_t size = 0;
        std::memcpy(&type, sequence.data() + at, sizeof type);
        std::memcpy(&size, sequence.data() + at + sizeof type, sizeof size);
        if (type == section)
            return sequence.erase(at, 2 * sizeof(uint32_t) + size);
        at += 2 * sizeof(uint32_t) + size;
    }
    ADD_FAILURE() << "the save has no section " << section;
    return sequence;
}

std::vector<std::pair<uint32_t, std::string>> SplitSave(const std::string& sequence)
{
    std::vector<std::pair<uint32_t, std::string>> sections;
    for (size_t at = 0; at + 2 * sizeof(uint32_t) <= sequence.size();)
    {
        uint32_t type = 0;
        uint32_t size = 0;
        std::memcpy(&type, sequence.data() + at, sizeof type);
        std::memcpy(&size, sequence.data() + at + sizeof type, sizeof size);
        at += 2 * sizeof(uint32_t);
        sections.emplace_back(type, sequence.substr(at, size));
        at += size;
    }
    return sections;
}

std::string JoinSave(const std::vector<std::pair<uint32_t, std::string>>& sections)
{
    std::string sequence;
    for (const auto& [type, content] : sections)
    {
        const auto size = static_cast<uint32_t>(content.size());
        sequence.append(reinterpret_cast<const char*>(&type), sizeof type);
        sequence.append(reinterpret_cast<const char*>(&size), sizeof size);
        sequence += content;
    }
    return sequence;
}
} // namespace Testing
