#include "game/GameLogic/Save/SaveImage.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/BaseServer.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/ProductHolder.h"
#include "COMMON/System/File.h"
#include "game/Entities/Core/Entity.h"
#include "game/Entities/Ships/Ship.h"
#include "game/GameLogic/Save/SaveGame.h"

#include <algorithm>
#include <zlib.h>

namespace SaveImage
{
namespace
{
constexpr int ZLIB_LEVEL = 9;

/// Whether the type's definition can be had. A name that could lead out of the folder of definitions is no type of
/// any game's. A definition that the game's data holds and cannot read, or that asks for a file that the data lacks,
/// is the data's fault and is thrown as it stands, naming that file; a type that the data has no file of may be of
/// another game's data as much as a file gone from this one's, and is thrown as a file that the save names.
bool IsKnownType(const CString& typeName, const CString& sourceName)
{
    try
    {
        cFactory::RequireBareTypeName(typeName);
    }
    catch (const cFileException&)
    {
        return false;
    }
    const bool hasFile = HasDefinition(typeName);
    try
    {
        cFactory::Get().GetBaseByName(typeName);
        return true;
    }
    catch (const cFileException& fault)
    {
        if (hasFile)
            throw;
        ThrowAsTheSaves(fault, sourceName);
    }
    catch (const cException&)
    {
        if (hasFile)
            throw;
        return false;
    }
}
} // namespace

bool IsWithin(const cProduct& product, int family)
{
    return cProductHolder::Get().IsWithinClass(product.GetClassID(), family);
}

bool HasDefinition(const CString& typeName)
{
    return cBaseServer::Get().Find(typeName) || FileExists(cFactory::GetBaseFileName(typeName));
}

CString FindSavedType(const CString& saved)
{
    const std::string_view text = saved.View();
    const std::string_view prefix = BULLETS_PREFIX;
    if (text.size() <= prefix.size() || !StringEqualsNoCase(text.substr(0, prefix.size()), prefix) ||
        HasDefinition(saved))
        return saved;
    return CString(text.substr(prefix.size()));
}

CString FindUnknownProductType(uint32_t classID, const CString& savedType, const CString& sourceName)
{
    const CString typeName = FindSavedType(savedType);
    if (typeName.IsEmpty())
    {
        if (classID >= PRODUCT_CLASS_COUNT || !cFactory::Get().HasCreators(static_cast<int>(classID)))
            return CStringFormat("a product is of the unknown class %u", classID);
        return {};
    }
    // Wrecks are of the game's own type, whatever the save holds: a fault of it is the data's.
    if (cShip::IsWreckType(typeName.View()))
    {
        cShip::RequireWreckType();
        return {};
    }
    if (!IsKnownType(typeName, sourceName))
        return CStringFormat("a product is of the unknown type '%s'", typeName);
    return {};
}

CString TypeNameOf(const cProduct& product)
{
    const cEntity* entity = KindCast<cEntity>(&product);
    if (!entity || !entity->GetBase())
        return {};
    // Spelt as its definition's file is, so that a load in a new process gives the type the name that it had.
    const CString file = StringGetFileName(entity->GetBase()->GetName().View());
    const CString name = file.View().find('.') == std::string_view::npos ? file : StringRemoveExtension(file.View());
    return IsWithin(product, BULLET_CLASS) ? BULLETS_PREFIX + name : name;
}

void ThrowAsTheSaves(const cFileException& fault, const CString& sourceName)
{
    // A file of the game's data that is there and at fault is named as it stands: the saved game is not what is wrong.
    if (fault.GetFileName() == sourceName || FileExists(fault.GetFileName()))
        throw;
    throw cFileException(sourceName, CStringFormat("The saved game names what cannot be had: %s: %s",
                                                   fault.GetFileName(), fault.GetDetail()));
}

std::vector<std::byte> Compress(std::span<const std::byte> layout)
{
    uLongf size = compressBound(static_cast<uLong>(layout.size()));
    std::vector<std::byte> compressed(size);
    const int status =
        compress2(reinterpret_cast<Bytef*>(compressed.data()), &size, reinterpret_cast<const Bytef*>(layout.data()),
                  static_cast<uLong>(layout.size()), ZLIB_LEVEL);
    if (status != Z_OK)
        throw cException(CStringFormat("The saved game could not be compressed (zlib status %d)", status));
    compressed.resize(size);
    return compressed;
}

bool LooksCompressed(std::span<const std::byte> bytes)
{
    if (bytes.size() < 2)
        return false;
    const auto method = static_cast<unsigned>(bytes[0]);
    const auto flags = static_cast<unsigned>(bytes[1]);
    return (method & 0x0F) == Z_DEFLATED && (method >> 4) <= 7 && (method * 256 + flags) % 31 == 0;
}

std::vector<std::byte> Uncompress(std::span<const std::byte> bytes, const CString& sourceName)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw cFileException(sourceName, "the saved game cannot be uncompressed");
    stream.next_in = const_cast<Bytef*>(reinterpret_cast<const Bytef*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());

    std::vector<std::byte> out;
    int status = Z_OK;
    constexpr size_t CHUNK = 1 << 20;
    while (status == Z_OK)
    {
        if (out.size() >= cSaveGame::MAX_IMAGE_SIZE)
            break;
        const size_t used = out.size();
        out.resize(std::min(used + CHUNK, cSaveGame::MAX_IMAGE_SIZE));
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        stream.avail_out = static_cast<uInt>(out.size() - used);
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(out.size() - stream.avail_out);
    }
    const bool ended = status == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!ended)
    {
        // A stream that has used up its input without its end was cut short; one that filled the limit is too long.
        const bool cutShort = status == Z_BUF_ERROR && stream.avail_in == 0 && out.size() < cSaveGame::MAX_IMAGE_SIZE;
        throw cFileException(sourceName, cutShort ? "the saved game is cut short"
                                         : status == Z_OK || status == Z_BUF_ERROR
                                             ? "the saved game is larger than any that the game writes"
                                             : "the compressed data of the saved game is damaged");
    }
    return out;
}

void SkipMemberBlock(cByteReader& reader, int nameCount)
{
    const auto blockSize = reader.Read<uint32_t>();
    if (blockSize < sizeof(blockSize))
        reader.Fail("A member block is shorter than its own size field");
    for (cByteReader records = reader.ReadBlock(blockSize - sizeof(blockSize)); !records.IsAtEnd();)
    {
        const auto length = records.Read<uint16_t>();
        if (records.Read<uint16_t>() >= nameCount)
            reader.Fail("A member names a number that the names section lacks");
        records.Skip(length);
    }
}
} // namespace SaveImage
