#pragma once

#include "COMMON/Datatypes/ByteReader.h"

class cMessageCatalogue;

/// Reads the bytes of one packet, and knows the messages that may stand in it.
class cMessageReader : public cByteReader
{
public:
    cMessageReader(std::span<const std::byte> bytes, const cMessageCatalogue& catalogue)
        : cByteReader(bytes, "network packet"), m_Catalogue(catalogue)
    {
    }

    const cMessageCatalogue& GetCatalogue() const { return m_Catalogue; }

private:
    const cMessageCatalogue& m_Catalogue;
};
