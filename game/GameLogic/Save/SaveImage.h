#pragma once

#include "COMMON/Datatypes/Array.h"
#include "COMMON/Datatypes/NameRegistry.h"
#include "COMMON/Nomfc/CString.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class cByteReader;
class cFileException;
class cProduct;

/// What the writer, the reader and the checks of a saved game share: the compression of an image and the names of
/// the types that its products are of.
namespace SaveImage
{
/// A bullet's type is saved in the folder of bullets, under this prefix.
inline constexpr const char* BULLETS_PREFIX = "Bullets\\";
inline constexpr int BULLET_CLASS = 80;

bool IsWithin(const cProduct& product, int family);

/// The name under which a product's type is saved: empty for one that is no entity.
CString TypeNameOf(const cProduct& product);

/// Whether the game's data has a definition of that name, read or not: one that it lacks is a name that the save
/// alone gives.
bool HasDefinition(const CString& typeName);

/// A bullet's type is saved in the folder of bullets. One that a game made by its bare name is found by that name.
CString FindSavedType(const CString& saved);

/// Whether the products that a save names its class and type for can be had: a product without a type is made by its
/// class, one with a type by its definition. Empty when they can, otherwise what is wrong with the save. A definition
/// that the game's data cannot read throws its fault, naming the data's file; one that the data has no file of
/// throws as a file that the save `sourceName` names (ThrowAsTheSaves).
CString FindUnknownProductType(uint32_t classID, const CString& savedType, const CString& sourceName);

/// In a handler of the fault, throws it again as one of the save: one of another file that the save named (a model, a
/// texture) and that is not there names both. A fault of a file that is there, of the game's data, is thrown as it
/// stands.
[[noreturn]] void ThrowAsTheSaves(const cFileException& fault, const CString& sourceName);

/// Throws cException when zlib fails.
std::vector<std::byte> Compress(std::span<const std::byte> layout);

/// Whether the bytes begin as a zlib stream does: a plain sequence of sections begins with the type 0.
bool LooksCompressed(std::span<const std::byte> bytes);

/// Inflates at most the largest image, without trusting any size that the stream claims; throws cFileException.
std::vector<std::byte> Uncompress(std::span<const std::byte> bytes, const CString& sourceName);

/// Walks a member block as LoadMembers reads it, into no product: its size, and each record's length and name number.
/// The class data that follows it is the class's own, and only its class can read it.
void SkipMemberBlock(cByteReader& reader, int nameCount);

/// Sets the member names for as long as it lives.
class cNamesInUse
{
public:
    explicit cNamesInUse(cNameRegistry& registry) { MemberNameRegistry = &registry; }
    explicit cNamesInUse(const tArray<CString>& list) { MemberNameList = &list; }
    ~cNamesInUse()
    {
        MemberNameRegistry = nullptr;
        MemberNameList = nullptr;
    }

    cNamesInUse(const cNamesInUse&) = delete;
    cNamesInUse& operator=(const cNamesInUse&) = delete;
};
} // namespace SaveImage
