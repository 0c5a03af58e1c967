#include "game/MultiPlayer/DirectoryPack.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/File.h"
#include "COMMON/System/FileFinder.h"
#include "COMMON/System/FileName.h"

#include <algorithm>

#include <zlib.h>

namespace
{
constexpr const char* BLOCK_NAME = "the received level";
/// What a file system takes of one name.
constexpr size_t MAX_NAME_LENGTH = 255;

CString WithSeparator(const CString& directory)
{
    if (directory.IsEmpty() || directory.Str().ends_with('\\') || directory.Str().ends_with('/'))
        return directory;
    return directory + "\\";
}

/// The name's last part, or empty for a name that must not be written.
CString SafeFileName(const CString& name)
{
    const std::string& text = name.Str();
    const bool absolute = !text.empty() && (text.front() == '/' || text.front() == '\\');
    const bool drive = text.size() >= 2 && text[1] == ':';
    if (absolute || drive)
        return {};
    const size_t cut = text.find_last_of("/\\");
    CString last(cut == std::string::npos ? text : text.substr(cut + 1));
    const bool bad = last.IsEmpty() || last == "." || last == ".." || last.Str().size() > MAX_NAME_LENGTH;
    return bad ? CString() : last;
}
} // namespace

cDirectoryPack::cDirectoryPack(CString excludedExtension) : m_ExcludedExtension(StringToLower(excludedExtension.Str()))
{
}

bool cDirectoryPack::IsPlainFileName(const CString& name)
{
    return !name.IsEmpty() && SafeFileName(name) == name;
}

void cDirectoryPack::PackDirectory(const CString& directory)
{
    const CString folder = WithSeparator(directory);
    cByteWriter block;
    for (const cFileFinder::cEntry& entry : cFileFinder(folder, "*.*"))
    {
        if (entry.m_IsDirectory)
            continue;
        if (!m_ExcludedExtension.IsEmpty() &&
            StringToLower(cFileName(entry.m_Name).GetExtension().Str()) == m_ExcludedExtension)
            continue;
        const CString path = folder + entry.m_Name;
        const cByteBuffer bytes = GetFileSize(path) > 0 ? cFile::LoadWhole(path) : cByteBuffer();
        block.WriteZString(entry.m_Name.Str());
        block.Write<uint32_t>(static_cast<uint32_t>(bytes.size()));
        block.WriteBytes(bytes);
        if (block.GetSize() > MAX_SIZE)
            throw cException(CStringFormat("The level in %s is larger than the %u bytes that can be sent", directory,
                                           static_cast<unsigned>(MAX_SIZE)));
    }
    m_Data.assign(block.GetBytes().begin(), block.GetBytes().end());
}

std::vector<cDirectoryPack::cEntry> cDirectoryPack::ReadEntries() const
{
    if (m_Data.size() > MAX_SIZE)
        throw cException("The received level is larger than any that is sent");
    std::vector<cEntry> entries;
    cByteReader reader(std::span<const std::byte>(m_Data), BLOCK_NAME);
    while (!reader.IsAtEnd())
    {
        const CString name = reader.ReadZString();
        const uint32_t length = reader.Read<uint32_t>();
        const std::span<const std::byte> bytes = reader.ReadBytes(length);
        const CString safe = SafeFileName(name);
        if (safe.IsEmpty())
            throw cException("The received level holds a file that may not be written: '" + name + "'");
        if (entries.size() == MAX_FILES)
            throw cException("The received level holds more files than any that is sent");
        entries.push_back({.m_Name = safe, .m_Bytes = bytes});
    }
    return entries;
}

void cDirectoryPack::UnpackToDirectory(const CString& directory) const
{
    const CString folder = WithSeparator(directory);
    for (const cEntry& entry : ReadEntries())
        cFile::SaveWhole(folder + entry.m_Name, entry.m_Bytes);
}

void cDirectoryPack::SetSize(size_t size)
{
    if (size > MAX_SIZE)
        throw cException("A level block of more than 1 MB is not taken");
    m_Data.resize(size);
}

void cDirectoryPack::SetData(std::span<const std::byte> bytes)
{
    std::copy_n(bytes.begin(), std::min(bytes.size(), m_Data.size()), m_Data.begin());
}

std::vector<std::byte> cDirectoryPack::Compress() const
{
    uLongf size = compressBound(static_cast<uLong>(m_Data.size()));
    std::vector<std::byte> stream(size);
    if (compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(m_Data.data()),
                  static_cast<uLong>(m_Data.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw cException("The level could not be compressed");
    stream.resize(size);
    return stream;
}

void cDirectoryPack::Decompress(std::span<const std::byte> stream)
{
    // One byte more than may be taken tells a block that is too large from one that fills the limit.
    m_Data.assign(MAX_SIZE + 1, std::byte{});
    uLongf size = static_cast<uLongf>(m_Data.size());
    const int result = uncompress(reinterpret_cast<Bytef*>(m_Data.data()), &size,
                                  reinterpret_cast<const Bytef*>(stream.data()), static_cast<uLong>(stream.size()));
    if (result != Z_OK || size > MAX_SIZE)
    {
        m_Data.clear();
        throw cException(result == Z_BUF_ERROR || size > MAX_SIZE ? "A level block of more than 1 MB is not taken"
                                                                  : "The received level is damaged");
    }
    m_Data.resize(size);
}
