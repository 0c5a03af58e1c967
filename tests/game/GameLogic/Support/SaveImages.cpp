#include "tests/game/GameLogic/Support/SaveImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>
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

namespace
{
template <class T> T ValueAt(const std::string& bytes, size_t at)
{
    T value{};
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

template <class T> void SetValueAt(std::string& bytes, size_t at, T value)
{
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

/// The section's content, which the sequence must hold.
std::string& ContentOf(std::vector<std::pair<uint32_t, std::string>>& sections, uint32_t type)
{
    const auto found = std::ranges::find(sections, type, &std::pair<uint32_t, std::string>::first);
    if (found == sections.end())
        throw std::invalid_argument("the save has no section " + std::to_string(type));
    return found->second;
}

uint32_t NumberOfName(const std::string& names, const std::string& name)
{
    for (size_t at = sizeof(uint32_t); at < names.size();)
    {
        const std::string entry = names.c_str() + at;
        at += entry.size() + 1;
        if (entry == name)
            return ValueAt<uint32_t>(names, at);
        at += sizeof(uint32_t);
    }
    throw std::invalid_argument("the save has no name " + name);
}
} // namespace

std::string WithWorldLevelFile(const std::string& image, const std::string& level)
{
    // The world's block leads the products: its size, then records of a value's length, a name's number and the value.
    auto sections = SplitSave(InflateSave(image));
    const uint32_t number = NumberOfName(ContentOf(sections, 7), "ScenarioFileName");
    std::string& products = ContentOf(sections, 4);
    const auto blockSize = ValueAt<uint32_t>(products, 0);
    for (size_t at = sizeof blockSize; at < blockSize;)
    {
        const auto length = ValueAt<uint16_t>(products, at);
        const size_t value = at + 2 * sizeof length;
        if (ValueAt<uint16_t>(products, at + sizeof length) != number)
        {
            at = value + length;
            continue;
        }
        products.replace(value, length, level + '\0');
        SetValueAt(products, at, static_cast<uint16_t>(level.size() + 1));
        SetValueAt(products, 0, static_cast<uint32_t>(blockSize - length + level.size() + 1));
        return DeflateSave(JoinSave(sections));
    }
    throw std::invalid_argument("the world's block names no level file");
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
