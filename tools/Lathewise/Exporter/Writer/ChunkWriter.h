#pragma once

#include "COMMON/Datatypes/ByteWriter.h"

/// Lays out a model file in memory, as chunks within chunks.
class cChunkWriter : public cByteWriter
{
public:
    /// Writes the four letters of the tag, the chunk's whole size, and whatever `writeBody` writes.
    template <typename Body> void WriteChunk(std::string_view tag, Body writeBody)
    {
        const size_t start = GetSize();
        WriteBytes(tag);
        WriteU32(0);
        writeBody();
        WriteAt(start + tag.size(), static_cast<uint32_t>(GetSize() - start));
    }

    /// For counts, indices, flags and enumerations alike.
    template <typename T> void WriteU32(T value) { Write(static_cast<uint32_t>(value)); }

    /// The length, then the characters.
    void WriteCStr(std::string_view text)
    {
        WriteU32(text.size());
        WriteBytes(text);
    }
};
