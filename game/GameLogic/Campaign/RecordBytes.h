#pragma once

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Nomfc/CString.h"

#include <memory>
#include <vector>

// The forms that the records of the campaign section share: a flag is one byte, a list is its u32 count and then
// its records.
namespace CampaignBytes
{
inline void WriteFlag(cByteWriter& writer, bool value)
{
    writer.Write<uint8_t>(value ? 1 : 0);
}

inline bool ReadFlag(cByteReader& reader)
{
    return reader.Read<uint8_t>() != 0;
}

void WriteTexts(cByteWriter& writer, const std::vector<CString>& texts);
/// Each text takes at least its ending zero, so a count that the rest cannot hold is refused before anything grows.
std::vector<CString> ReadTexts(cByteReader& reader);

template <class T> void WriteRecords(cByteWriter& writer, const std::vector<std::unique_ptr<T>>& records)
{
    writer.Write<uint32_t>(static_cast<uint32_t>(records.size()));
    for (const std::unique_ptr<T>& record : records)
        record->Save(writer);
}

/// The list holds exactly the records read, new ones; those that it held before are released once all are read.
template <class T> void ReadRecords(cByteReader& reader, int version, std::vector<std::unique_ptr<T>>& records)
{
    // Every record takes at least a byte.
    const uint32_t count = reader.ReadCount(1);
    std::vector<std::unique_ptr<T>> read;
    read.reserve(count);
    for (uint32_t index = 0; index < count; ++index)
    {
        read.push_back(std::make_unique<T>());
        read.back()->Load(reader, version);
    }
    records = std::move(read);
}
} // namespace CampaignBytes
